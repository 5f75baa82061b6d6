import { getIngredient } from "@/entities/ingredient";
import { getSupplier } from "@/entities/supplier";
import { browserStore, db, isSqlite, type DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { instantToRow } from "@/shared/lib/rows";
import { defineTable } from "@/shared/lib/sql-builder";
import type {
  IngredientStock,
  NewIngredientStock,
  RecallResult,
  StockWithRefs,
} from "../model/types";

export const stockTable = defineTable<IngredientStock>("ingredient_stocks", {
  id: "text",
  ingredient_id: "text",
  supplier_id: "text?",
  batch_number: "text",
  purchase_order_id: "text?",
  received_at: "instant",
  expiry_at: "instant",
  initial_quantity: "number",
  remaining_quantity: "number",
  unit: "text",
  price_per_unit: "number",
  total_cost: "number",
  payment_method: "text?",
  payment_reference: "text?",
  quality_check_passed: "flag",
  qc_notes: "text?",
  storage_location: "text?",
  received_by: "text?",
  status: { kind: "text", default: "AVAILABLE" },
  disposed_at: "instant?",
  disposal_reason: "text?",
  created_at: "instant",
  updated_at: "instant",
});

export const rowToIngredientStock = stockTable.fromRow;

const stocks = recordRepository<IngredientStock, NewIngredientStock>(
  stockTable,
  "ingredientStocks",
  "ORDER BY received_at DESC",
);

/** Newest receipt first. */
export const listStocks = (adapter?: DbAdapter) => stocks.list(adapter);
export const getStock = (id: string, adapter?: DbAdapter): Promise<IngredientStock | null> =>
  stocks.get(id, adapter);
export const countStocks = (adapter?: DbAdapter) => stocks.count(adapter);
export const upsertStock = (input: NewIngredientStock, adapter?: DbAdapter) =>
  stocks.upsert(input, adapter);
export const bulkUpsertStocks = (inputs: readonly NewIngredientStock[], adapter?: DbAdapter) =>
  stocks.bulkUpsert(inputs, adapter);
export const deleteStock = (id: string, adapter?: DbAdapter) => stocks.remove(id, adapter);

/**
 * Every lot with its ingredient and supplier, in list order. Lookups run together; a reference
 * that is not found is left out, a lookup that fails fails the whole list.
 */
export async function listStocksWithRefs(adapter: DbAdapter = db): Promise<StockWithRefs[]> {
  const lots = await listStocks(adapter);
  return Promise.all(
    lots.map(async (stock) => {
      const joined: StockWithRefs = { stock };
      const ingredient = await getIngredient(stock.ingredientId, adapter);
      if (ingredient) joined.ingredient = ingredient;
      if (stock.supplierId) {
        const supplier = await getSupplier(stock.supplierId, adapter);
        if (supplier) joined.supplier = supplier;
      }
      return joined;
    }),
  );
}

const RECALL =
  "UPDATE ingredient_stocks SET status = 'RECALLED', disposed_at = $1, disposal_reason = $2, " +
  "updated_at = $1 WHERE batch_number = $3 AND status NOT IN ('RECALLED', 'DISPOSED')";

/** Recalls every lot with exactly this lot number that is not already recalled or disposed. */
export async function recallStockByBatchNumber(
  batchNumber: string,
  reason: string,
  adapter: DbAdapter = db,
): Promise<RecallResult> {
  const seconds = instantToRow(new Date()) as number;
  if (isSqlite(adapter)) {
    const { rowsAffected } = await adapter.execute(RECALL, [seconds, reason, batchNumber]);
    return { recalled: rowsAffected };
  }
  const at = new Date(seconds * 1000);
  const records = stocks.store();
  const recalled = await browserStore.transaction("rw", records, () =>
    records
      .where("batchNumber")
      .equals(batchNumber)
      .filter((lot) => lot.status !== "RECALLED" && lot.status !== "DISPOSED")
      .modify({ status: "RECALLED", disposedAt: at, disposalReason: reason, updatedAt: at }),
  );
  return { recalled };
}
