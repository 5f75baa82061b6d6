import type { NewRecord } from "@/shared/lib/record-repository";

export const MENU_STATUSES = ["DRAFT", "APPROVED", "IN_PRODUCTION", "COMPLETED", "DISTRIBUTED", "CANCELLED"] as const;
export type MenuStatus = (typeof MENU_STATUSES)[number];

export interface DailyMenu {
  id: string;
  /** The day served, local midnight. */
  date: Date;
  recipeId: string;
  plannedPortions: number;
  actualPortions: number | null;
  status: MenuStatus;
  notes: string | null;
  approvedAt: Date | null;
  /** Staff id. */
  approvedBy: string | null;
  createdAt: Date;
  updatedAt: Date;
}

/** `createdAt` keeps the given value (else now); `updatedAt` is always set to now; status defaults to DRAFT. */
export type NewDailyMenu = NewRecord<DailyMenu, "status">;
