import { PHOTO_MODULES, type Photo, type PhotoModule } from "@/entities/photo";

import { localDayKey as dayKey } from "@/shared/lib/local-date";
import { searchNeedle } from "@/shared/lib/text-search";

export { dayKey };

export type ModuleFilter = PhotoModule | "ALL";

/** Module chip and search (file name, caption, related id), both as the user set them. */
export function filterPhotos(photos: readonly Photo[], module: ModuleFilter, query: string): Photo[] {
  const q = searchNeedle(query);
  return photos.filter((p) => {
    if (module !== "ALL" && p.sourceModule !== module) return false;
    if (!q) return true;
    return [p.filename, p.caption, p.sourceEntityId].some((t) => t !== null && t.toLowerCase().includes(q));
  });
}

export interface DayGroup {
  key: string;
  photos: Photo[];
}

/** Groups by local upload day, newest day first; each group keeps the given order. */
export function groupByDay(photos: readonly Photo[]): DayGroup[] {
  const groups = new Map<string, Photo[]>();
  for (const p of photos) {
    const key = dayKey(p.uploadedAt);
    const list = groups.get(key);
    if (list) list.push(p);
    else groups.set(key, [p]);
  }
  return [...groups.entries()]
    .sort(([a], [b]) => (a < b ? 1 : a > b ? -1 : 0))
    .map(([key, list]) => ({ key, photos: list }));
}

/** Counts per chip over every photo, whatever the filter. */
export function chipCounts(photos: readonly Photo[]): Record<ModuleFilter, number> {
  const counts = { ALL: photos.length } as Record<ModuleFilter, number>;
  for (const m of PHOTO_MODULES) counts[m] = 0;
  for (const p of photos) if (p.sourceModule in counts) counts[p.sourceModule] += 1;
  return counts;
}

/** Tags only from a JSON array of texts; anything else shows none. */
export function parseTags(tags: string | null): string[] {
  if (!tags) return [];
  try {
    const parsed: unknown = JSON.parse(tags);
    if (Array.isArray(parsed) && parsed.every((t) => typeof t === "string")) return parsed;
  } catch {
    // Not JSON: no tags.
  }
  return [];
}
