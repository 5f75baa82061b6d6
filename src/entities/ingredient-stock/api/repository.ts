import { listIngredientsByIds } from "@/entities/ingredient";
import { listSuppliersByIds } from "@/entities/supplier";
import { db, type DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { recordStore } from "@/shared/lib/record-store";
import { defineTable } from "@/shared/lib/sql-builder";
import type { IngredientStock, NewIngredientStock, RecallResult, StockWithRefs } from "../model/types";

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

/** The lots as the record store sees them (for this module's tests). */
export const stockKind = stocks.kind;

/** Newest receipt first. */
export const listStocks = (adapter?: DbAdapter) => stocks.list(adapter);
export const getStock = (id: string, adapter?: DbAdapter): Promise<IngredientStock | null> => stocks.get(id, adapter);
export const countStocks = (adapter?: DbAdapter) => stocks.count(adapter);
export const upsertStock = (input: NewIngredientStock, adapter?: DbAdapter) => stocks.upsert(input, adapter);
export const bulkUpsertStocks = (inputs: readonly NewIngredientStock[], adapter?: DbAdapter) =>
  stocks.bulkUpsert(inputs, adapter);
export const deleteStock = (id: string, adapter?: DbAdapter) => stocks.remove(id, adapter);

/**
 * Every lot with its ingredient and supplier, in list order. Each distinct ingredient and
 * supplier is read once; a reference that is not found is left out, a read that fails fails the
 * whole list.
 */
export async function listStocksWithRefs(adapter: DbAdapter = db): Promise<StockWithRefs[]> {
  return joinRefs(await listStocks(adapter), adapter);
}

/** The lots with these ids, joined as in `listStocksWithRefs`; ids not found are left out. */
export async function listStocksWithRefsByIds(
  ids: Iterable<string>,
  adapter: DbAdapter = db,
): Promise<StockWithRefs[]> {
  return joinRefs(await stocks.getMany(ids, adapter), adapter);
}

async function joinRefs(lots: IngredientStock[], adapter: DbAdapter): Promise<StockWithRefs[]> {
  const [ingredients, suppliers] = await Promise.all([
    listIngredientsByIds(
      lots.map((lot) => lot.ingredientId),
      adapter,
    ),
    listSuppliersByIds(
      lots.flatMap((lot) => (lot.supplierId ? [lot.supplierId] : [])),
      adapter,
    ),
  ]);
  const ingredientById = new Map(ingredients.map((i) => [i.id, i]));
  const supplierById = new Map(suppliers.map((s) => [s.id, s]));
  return lots.map((stock) => {
    const joined: StockWithRefs = { stock };
    const ingredient = ingredientById.get(stock.ingredientId);
    if (ingredient) joined.ingredient = ingredient;
    const supplier = stock.supplierId ? supplierById.get(stock.supplierId) : undefined;
    if (supplier) joined.supplier = supplier;
    return joined;
  });
}

/** Recalls every lot with exactly this lot number that is not already recalled or disposed. */
export async function recallStockByBatchNumber(
  batchNumber: string,
  reason: string,
  adapter: DbAdapter = db,
): Promise<RecallResult> {
  const now = new Date(Math.floor(Date.now() / 1000) * 1000);
  const recalled = await recordStore(adapter).patch(
    stocks.kind,
    { batchNumber, status: { notIn: ["RECALLED", "DISPOSED"] } },
    { status: "RECALLED", disposedAt: now, disposalReason: reason, updatedAt: now },
  );
  return { recalled };
}
