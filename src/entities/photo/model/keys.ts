import type { PhotoModule } from "./types";

export const photoKeys = {
  all: ["photo"] as const,
  lists: () => ["photo", "list"] as const,
  details: () => ["photo", "detail"] as const,
  detail: (id: string) => ["photo", "detail", id] as const,
  byEntity: (module: PhotoModule, entityId: string) => ["photo", "by-entity", module, entityId] as const,
  count: () => ["photo", "count"] as const,
};
