import { COMPLIANCE } from "@/shared/constants";
import { browserStore, db, isSqlite, storeTable, type DbAdapter, type SqlValue } from "@/shared/db";
import { countFrom, defineTable } from "@/shared/lib/sql-builder";
import { orderRecords, putStoreRecord, upsertStoreRecord } from "@/shared/lib/store-records";
import type {
  BatchIngredientUsage,
  BatchStatus,
  NewBatchIngredientUsage,
  NewProductionBatch,
  ProductionBatch,
} from "../model/types";
import { getRecipe, type RecipeRef } from "./refs";

export const batchTable = defineTable<ProductionBatch>(
  "production_batches",
  {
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
    cook_lead_id: "text",
    cook_team: "text",
    final_temperature: "number",
    appearance_check: "flag?",
    taste_check: "flag?",
    notes: "text",
    status: "text",
    total_ingredient_cost: "number",
    labor_cost: "number",
    utility_cost: "number",
    total_cost: "number",
    cost_per_portion: "number",
    // Every date-time of a batch reads a stored 0 as none.
    created_at: "instant?",
    updated_at: "instant?",
  },
  { order: "ORDER BY scheduled_start_at DESC" },
);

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

type StoredBatch = ProductionBatch & { [key: string]: unknown };
type StoredUsage = BatchIngredientUsage & { [key: string]: unknown };
const batches = () => storeTable<StoredBatch>(browserStore, "productionBatches");
const usages = () => storeTable<StoredUsage>(browserStore, "batchIngredientUsage");
const UNIQUE_NUMBER = [{ fields: ["batchNumber"], columns: ["batch_number"] }];

export interface ProductionBatchWithRecipe {
  batch: ProductionBatch;
  recipe?: RecipeRef;
}

/** Latest scheduled start first; batches without one come last. */
export async function listBatches(adapter: DbAdapter = db): Promise<ProductionBatch[]> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(batchTable.sql.list());
    return rows.map(rowToProductionBatch);
  }
  return orderRecords(await batches().toArray(), "scheduledStartAt", "DESC");
}

export async function listBatchesWithRecipe(
  adapter: DbAdapter = db,
  lookup: (id: string) => Promise<RecipeRef | undefined> = (id) => getRecipe(id, adapter),
): Promise<ProductionBatchWithRecipe[]> {
  const list = await listBatches(adapter);
  const recipes = await Promise.all(list.map((b) => lookup(b.recipeId)));
  return list.map((batch, i) => (recipes[i] ? { batch, recipe: recipes[i] } : { batch }));
}

export async function getBatch(id: string, adapter: DbAdapter = db): Promise<ProductionBatch | undefined> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(batchTable.sql.getById, [id]);
    return rows.length > 0 ? rowToProductionBatch(rows[0]) : undefined;
  }
  return batches().get(id);
}

export async function countBatches(adapter: DbAdapter = db): Promise<number> {
  if (isSqlite(adapter)) return countFrom(await adapter.select(batchTable.sql.count));
  return batches().count();
}

export async function upsertBatch(input: NewProductionBatch, adapter: DbAdapter = db): Promise<void> {
  const record = { ...input, status: input.status ?? "SCHEDULED" };
  if (isSqlite(adapter)) {
    await adapter.execute(batchTable.sql.upsert, batchTable.upsertParams(record));
    return;
  }
  await upsertStoreRecord(browserStore, "productionBatches", batchTable, record, { unique: UNIQUE_NUMBER });
}

export async function bulkUpsertBatches(inputs: readonly NewProductionBatch[], adapter: DbAdapter = db): Promise<void> {
  for (const input of inputs) await upsertBatch(input, adapter);
}

/**
 * Moves a batch to any status, stamping the start of cooking on the first IN_PROGRESS and the
 * end of cooking with the holding window on the first HOLDING. Times already set are kept, so
 * a repeated move changes nothing but the status.
 */
export async function transitionBatchStatus(
  id: string,
  status: BatchStatus,
  adapter: DbAdapter = db,
  now: Date = new Date(),
): Promise<void> {
  const batch = await getBatch(id, adapter);
  if (!batch) throw new Error(BATCH_NOT_FOUND);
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
  if (isSqlite(adapter)) {
    const rows = await adapter.select(
      "SELECT * FROM batch_ingredient_usage WHERE batch_id = $1 ORDER BY used_at ASC",
      [batchId],
    );
    return rows.map(rowToBatchIngredientUsage);
  }
  return orderRecords(await usages().where("batchId").equals(batchId).toArray(), "usedAt", "ASC");
}

export async function upsertUsage(input: NewBatchIngredientUsage, adapter: DbAdapter = db): Promise<void> {
  if (isSqlite(adapter)) {
    await adapter.execute(usageTable.sql.upsert, usageTable.upsertParams(input));
    return;
  }
  await upsertStoreRecord(browserStore, "batchIngredientUsage", usageTable, input);
}

export async function bulkUpsertUsages(inputs: readonly NewBatchIngredientUsage[], adapter: DbAdapter = db): Promise<void> {
  for (const input of inputs) await upsertUsage(input, adapter);
}

const DELETE_USAGES = "DELETE FROM batch_ingredient_usage WHERE batch_id = $1";

export async function deleteUsagesByBatch(batchId: string, adapter: DbAdapter = db): Promise<void> {
  if (isSqlite(adapter)) {
    await adapter.execute(DELETE_USAGES, [batchId]);
    return;
  }
  await usages().where("batchId").equals(batchId).delete();
}

/** The upsert statement with its parameters renumbered to start after `offset`. */
function shiftedUpsert(offset: number): string {
  return usageTable.sql.upsert.replace(/\$(\d+)/g, (_, n: string) => `$${Number(n) + offset}`);
}

/**
 * Replaces the lots recorded for a batch. The delete and the inserts are one multi-statement
 * execute, which the host runs in one transaction: a failed insert keeps the previous rows, so
 * the trace from batch to lots is never lost half-way.
 */
export async function replaceBatchUsages(
  batchId: string,
  rows: readonly NewBatchIngredientUsage[],
  adapter: DbAdapter = db,
): Promise<void> {
  if (isSqlite(adapter)) {
    const statements = [DELETE_USAGES];
    const values: SqlValue[] = [batchId];
    for (const row of rows) {
      statements.push(shiftedUpsert(values.length));
      values.push(...usageTable.upsertParams(row));
    }
    await adapter.execute(statements.join(";\n"), values);
    return;
  }
  await browserStore.transaction("rw", usages(), async () => {
    await usages().where("batchId").equals(batchId).delete();
    for (const row of rows) await putStoreRecord(browserStore, "batchIngredientUsage", usageTable, row);
  });
}
