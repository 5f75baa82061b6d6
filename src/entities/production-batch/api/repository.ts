import { listRecipesByIds, type Recipe } from "@/entities/recipe";
import { COMPLIANCE } from "@/shared/constants";
import { db, type DbAdapter } from "@/shared/db";
import { joinReferenced, type LookupMany } from "@/shared/lib/record-join";
import { recordRepository } from "@/shared/lib/record-repository";
import { recordStore, removeWrite, upsertWrite } from "@/shared/lib/record-store";
import { defineTable } from "@/shared/lib/sql-builder";
import type {
  BatchIngredientUsage,
  BatchStatus,
  NewBatchIngredientUsage,
  NewProductionBatch,
  ProductionBatch,
} from "../model/types";

export const batchTable = defineTable<ProductionBatch>("production_batches", {
  id: "text",
  batch_number: "text",
  daily_menu_id: "text",
  recipe_id: "text",
  scheduled_start_at: "instant?",
  actual_start_at: "instant?",
  actual_completed_at: "instant?",
  holding_time_start: "instant?",
  holding_time_deadline: "instant?",
  planned_portions: "number",
  actual_portions: "number",
  cook_lead_id: "text?",
  cook_team: "text?",
  final_temperature: "number",
  appearance_check: "flag?",
  taste_check: "flag?",
  notes: "text?",
  status: { kind: "text", default: "SCHEDULED" },
  total_ingredient_cost: "number",
  labor_cost: "number",
  utility_cost: "number",
  total_cost: "number",
  cost_per_portion: "number",
  // Every date-time of a batch reads a stored 0 as none.
  created_at: "instant?",
  updated_at: "instant?",
});

export const usageTable = defineTable<BatchIngredientUsage>("batch_ingredient_usage", {
  id: "text",
  batch_id: "text",
  stock_id: "text",
  ingredient_id: "text",
  quantity_used: "number",
  unit: "text",
  cost_at_usage: "number",
  used_at: "instant",
});

export const rowToProductionBatch = batchTable.fromRow;
export const rowToBatchIngredientUsage = usageTable.fromRow;

export const HOLDING_MS = COMPLIANCE.HOLDING_HOURS_MAX * 3_600_000;
export const BATCH_NOT_FOUND = "Batch tidak ditemukan";

const batches = recordRepository<ProductionBatch, NewProductionBatch>(
  batchTable,
  "productionBatches",
  "ORDER BY scheduled_start_at DESC",
  { unique: ["batch_number"] },
);
const usages = recordRepository<BatchIngredientUsage, NewBatchIngredientUsage>(
  usageTable,
  "batchIngredientUsage",
  "ORDER BY used_at ASC",
);

export interface ProductionBatchWithRecipe {
  batch: ProductionBatch;
  recipe?: Recipe;
}

/** Latest scheduled start first; batches without one come last. */
export const listBatches = (adapter?: DbAdapter) => batches.list(adapter);
export const getBatch = (id: string, adapter?: DbAdapter) => batches.get(id, adapter);
export const countBatches = (adapter?: DbAdapter) => batches.count(adapter);
export const upsertBatch = (input: NewProductionBatch, adapter?: DbAdapter) => batches.upsert(input, adapter);
export const bulkUpsertBatches = (inputs: readonly NewProductionBatch[], adapter?: DbAdapter) =>
  batches.bulkUpsert(inputs, adapter);

/** Each batch with its recipe, each distinct recipe read once; a recipe not found is left out. */
export async function listBatchesWithRecipe(
  adapter: DbAdapter = db,
  lookup: LookupMany<Recipe> = (ids) => listRecipesByIds(ids, adapter),
): Promise<ProductionBatchWithRecipe[]> {
  return joinReferenced(await listBatches(adapter), "batch", (b) => b.recipeId, "recipe", lookup);
}

/**
 * Moves a batch to any status, stamping the start of cooking on the first IN_PROGRESS and the
 * end of cooking with the holding window on the first HOLDING. Times already set are kept, so
 * a repeated move changes nothing but the status.
 */
export async function transitionBatchStatus(id: string, status: BatchStatus, adapter: DbAdapter = db): Promise<void> {
  const batch = await getBatch(id, adapter);
  if (!batch) throw new Error(BATCH_NOT_FOUND);
  const now = new Date();
  const next: ProductionBatch = { ...batch, status, updatedAt: now };
  if (status === "IN_PROGRESS" && !next.actualStartAt) next.actualStartAt = now;
  if (status === "HOLDING" && !next.actualCompletedAt) {
    next.actualCompletedAt = now;
    next.holdingTimeStart = now;
    next.holdingTimeDeadline = new Date(now.getTime() + HOLDING_MS);
  }
  await upsertBatch(next, adapter);
}

export async function listUsagesByBatch(batchId: string, adapter: DbAdapter = db): Promise<BatchIngredientUsage[]> {
  return recordStore(adapter).list(usages.kind, { where: { batchId } });
}

export const upsertUsage = (input: NewBatchIngredientUsage, adapter?: DbAdapter) => usages.upsert(input, adapter);
export const bulkUpsertUsages = (inputs: readonly NewBatchIngredientUsage[], adapter?: DbAdapter) =>
  usages.bulkUpsert(inputs, adapter);

export async function deleteUsagesByBatch(batchId: string, adapter: DbAdapter = db): Promise<void> {
  await recordStore(adapter).remove(usages.kind, { batchId });
}

/**
 * Replaces the lots recorded for a batch as one atomic group: a failed insert keeps the
 * previous rows, so the trace from batch to lots is never lost half-way.
 */
export async function replaceBatchUsages(
  batchId: string,
  rows: readonly NewBatchIngredientUsage[],
  adapter: DbAdapter = db,
): Promise<void> {
  await recordStore(adapter).atomic([
    removeWrite(usages.kind, { batchId }),
    ...rows.map((row) => upsertWrite(usages.kind, row)),
  ]);
}
