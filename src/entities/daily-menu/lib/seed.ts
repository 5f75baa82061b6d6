import type { DbAdapter } from "@/shared/db";
import { DEMO_STAFF, midnightPlusDays, seedIfEmpty } from "@/shared/lib/demo-seed";
import { bulkUpsertMenus, countMenus } from "../api/repository";
import type { MenuStatus, NewDailyMenu } from "../model/types";

type Row = [
  id: string,
  day: number,
  recipeId: string,
  actual: number | null,
  status: MenuStatus,
  approvedDay: number | null,
];

// prettier-ignore
const MENUS: Row[] = [
  ["DM-20260508-1", 0, "R-001", 2480, "DISTRIBUTED", -1],
  ["DM-20260508-2", 0, "R-005", 2500, "DISTRIBUTED", -1],
  ["DM-20260509-1", 1, "R-002", null, "APPROVED", 0],
  ["DM-20260509-2", 1, "R-003", null, "APPROVED", 0],
  ["DM-20260510-1", 2, "R-004", null, "DRAFT", null],
  ["DM-20260507-1", -1, "R-001", 2475, "COMPLETED", -2],
  ["DM-20260507-2", -1, "R-005", 2500, "COMPLETED", -2],
];

export function demoMenus(now: Date): NewDailyMenu[] {
  return MENUS.map(([id, day, recipeId, actual, status, approvedDay]) => ({
    id,
    date: midnightPlusDays(now, day),
    recipeId,
    plannedPortions: 2500,
    actualPortions: actual,
    status,
    notes: null,
    approvedAt: approvedDay === null ? null : midnightPlusDays(now, approvedDay),
    approvedBy: approvedDay === null ? null : DEMO_STAFF.head,
    createdAt: now,
    updatedAt: now,
  }));
}

export function seedMenusIfEmpty(adapter?: DbAdapter, knownCount?: number): Promise<void> {
  return seedIfEmpty({
    count: () => knownCount ?? countMenus(adapter),
    rows: demoMenus,
    write: (rows) => bulkUpsertMenus(rows, adapter),
    message: (rows) => `[seed] inserted ${rows.length} demo daily menus`,
  });
}
