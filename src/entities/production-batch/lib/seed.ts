import type { DbAdapter } from "@/shared/db";
import { DEMO_STAFF, hourPlus, seedIfEmpty } from "@/shared/lib/demo-seed";
import { bulkUpsertBatches, countBatches } from "../api/repository";
import type { BatchStatus, NewProductionBatch } from "../model/types";

type Costs = [
  ingredients: number | null,
  labour: number | null,
  utilities: number | null,
  total: number,
  perPortion: number,
];
type Row = [
  id: string,
  batchNumber: string,
  menuId: string,
  recipeId: string,
  startHour: number,
  completedHour: number,
  holding: [start: number, deadline: number] | null,
  actual: number,
  finalTemp: number | null,
  status: BatchStatus,
  costs: Costs,
  notes: string | null,
];

// prettier-ignore
const BATCHES: Row[] = [
  ["BTC-20260508-001", "BATCH-20260508-001", "DM-20260508-1", "R-001", -3, -1, [-1, 3], 2480, 78.5, "DISTRIBUTING", [22_500_000, 4_200_000, 720_000, 27_420_000, 11_056], "Dalam pengiriman ke 8 sekolah"],
  ["BTC-20260508-002", "BATCH-20260508-002", "DM-20260508-2", "R-005", -2, -1, null, 2500, null, "COMPLETED", [5_500_000, 0, 0, 5_500_000, 2_200], null],
  ["BTC-20260507-001", "BATCH-20260507-001", "DM-20260507-1", "R-001", -27, -25, null, 2475, 79.2, "COMPLETED", [null, null, null, 27_300_000, 11_030], null],
];

export function demoBatches(now: Date): NewProductionBatch[] {
  return BATCHES.map(
    ([
      id,
      batchNumber,
      dailyMenuId,
      recipeId,
      start,
      completed,
      holding,
      actual,
      finalTemperature,
      status,
      [ingredients, labour, utilities, total, perPortion],
      notes,
    ]) => ({
      id,
      batchNumber,
      dailyMenuId,
      recipeId,
      scheduledStartAt: hourPlus(now, start),
      actualStartAt: hourPlus(now, start),
      actualCompletedAt: hourPlus(now, completed),
      holdingTimeStart: holding ? hourPlus(now, holding[0]) : null,
      holdingTimeDeadline: holding ? hourPlus(now, holding[1]) : null,
      plannedPortions: 2500,
      actualPortions: actual,
      cookLeadId: DEMO_STAFF.firstCook,
      cookTeam: null,
      finalTemperature,
      appearanceCheck: true,
      tasteCheck: true,
      notes,
      status,
      totalIngredientCost: ingredients,
      laborCost: labour,
      utilityCost: utilities,
      totalCost: total,
      costPerPortion: perPortion,
      createdAt: now,
      updatedAt: now,
    }),
  );
}

export function seedBatchesIfEmpty(adapter?: DbAdapter, knownCount?: number): Promise<void> {
  return seedIfEmpty({
    count: () => knownCount ?? countBatches(adapter),
    rows: demoBatches,
    write: (rows) => bulkUpsertBatches(rows, adapter),
    message: (rows) => `[seed] inserted ${rows.length} demo production batches`,
  });
}
