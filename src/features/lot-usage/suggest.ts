import type { IngredientStock } from "@/entities/ingredient-stock";
import type { NewBatchIngredientUsage, ProductionBatch } from "@/entities/production-batch";
import type { RecipeIngredient } from "@/entities/recipe";
import { lotUsageId } from "@/shared/lib/ids";

export type SuggestItem = Pick<RecipeIngredient, "ingredientId" | "quantity" | "unit">;
export type SuggestLot = Pick<
  IngredientStock,
  "id" | "ingredientId" | "status" | "qualityCheckPassed" | "expiryAt" | "pricePerUnit"
>;
export type SuggestBatch = Pick<ProductionBatch, "id" | "actualPortions" | "plannedPortions" | "actualStartAt">;

/** A lot may be proposed while it is usable and passed its QC; expiry and remainder are not looked at. */
export function isEligibleLot(lot: SuggestLot, ingredientId: string): boolean {
  return (
    lot.ingredientId === ingredientId &&
    (lot.status === "AVAILABLE" || lot.status === "IN_USE") &&
    lot.qualityCheckPassed === true
  );
}

/**
 * One usage row per recipe item that has an eligible lot: the whole scaled quantity on the lot
 * that expires first (ties keep the list order), never split. Ids and `usedAt` are fixed here,
 * so a retried save writes the same rows; an id already taken in this suggestion (the same
 * ingredient listed twice) moves to the next millisecond.
 */
export function suggestUsage(
  lots: readonly SuggestLot[],
  items: readonly SuggestItem[],
  baseServingSize: number,
  batch: SuggestBatch,
  now: Date,
): NewBatchIngredientUsage[] {
  const portions = batch.actualPortions ?? batch.plannedPortions;
  const base = baseServingSize > 0 ? baseServingSize : 1;
  const usedAt = batch.actualStartAt ?? now;
  const taken = new Set<string>();
  const rows: NewBatchIngredientUsage[] = [];

  for (const item of items) {
    const eligible = lots.filter((lot) => isEligibleLot(lot, item.ingredientId));
    if (eligible.length === 0) continue;
    // Array sort is stable: lots with the same expiry stay in list order.
    const [lot] = [...eligible].sort((a, b) => a.expiryAt.getTime() - b.expiryAt.getTime());

    let ms = now.getTime();
    let id = lotUsageId(batch.id, item.ingredientId, { now: () => new Date(ms) });
    while (taken.has(id)) {
      ms += 1;
      id = lotUsageId(batch.id, item.ingredientId, { now: () => new Date(ms) });
    }
    taken.add(id);

    const quantityUsed = (item.quantity * portions) / base;
    rows.push({
      id,
      batchId: batch.id,
      stockId: lot.id,
      ingredientId: item.ingredientId,
      quantityUsed,
      unit: item.unit,
      costAtUsage: quantityUsed * lot.pricePerUnit,
      usedAt,
    });
  }
  return rows;
}
