import type { DailyMenu } from "@/entities/daily-menu";
import type { Ingredient } from "@/entities/ingredient";
import type { IngredientStock } from "@/entities/ingredient-stock";
import type { RecipeWithIngredients } from "@/entities/recipe";
import type { Supplier } from "@/entities/supplier";
import type { CsvValue } from "@/shared/lib/csv";
import { addLocalDays, weekStartOf } from "@/shared/lib/local-date";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";

export const PERIODS = ["this-week", "next-week", "next-14d"] as const;
export type Period = (typeof PERIODS)[number];

export const PERIOD_LABEL: Record<Period, string> = {
  "this-week": "Minggu Ini",
  "next-week": "Minggu Depan",
  "next-14d": "14 Hari Ke Depan",
};

/** Order of the period buttons: the default first. */
export const PERIOD_ORDER: readonly Period[] = ["next-week", "this-week", "next-14d"];

/** [start, end) of a period, counted from this week's Monday at local midnight. */
export function periodRange(period: Period, now: Date): { start: Date; end: Date } {
  const monday = weekStartOf(now);
  switch (period) {
    case "this-week":
      return { start: monday, end: addLocalDays(monday, 7) };
    case "next-week":
      return { start: addLocalDays(monday, 7), end: addLocalDays(monday, 14) };
    case "next-14d":
      return { start: addLocalDays(monday, 7), end: addLocalDays(monday, 21) };
  }
}

export function menusInPeriod<T extends { menu: Pick<DailyMenu, "date"> }>(
  rows: readonly T[],
  range: { start: Date; end: Date },
): T[] {
  const start = range.start.getTime();
  const end = range.end.getTime();
  return rows.filter((r) => r.menu.date.getTime() >= start && r.menu.date.getTime() < end);
}

/** Each recipe id once, in the order first met. */
export function recipeIdsOf(menus: readonly Pick<DailyMenu, "recipeId">[]): string[] {
  return [...new Set(menus.map((m) => m.recipeId))];
}

export interface SuggestedSupplier {
  id: string;
  name: string;
  isLocalUMKM: boolean;
  rating: number;
}

export interface ShoppingItem {
  ingredientId: string;
  ingredientName: string;
  unit: string;
  needed: number;
  available: number;
  gap: number;
  estCost: number;
  suggestedSupplier?: SuggestedSupplier;
}

const USABLE: ReadonlySet<string> = new Set(["AVAILABLE", "IN_USE"]);

/**
 * The suggestion for one ingredient: suppliers of its lots (any status, in lot order, newest
 * first), known ones only, local UMKM first, then by rating; ties keep the first-met order.
 */
export function suggestSupplier(
  ingredientId: string,
  lots: readonly Pick<IngredientStock, "ingredientId" | "supplierId">[],
  suppliers: ReadonlyMap<string, Supplier>,
): SuggestedSupplier | undefined {
  const seen = new Set<string>();
  const found: Supplier[] = [];
  for (const lot of lots) {
    if (lot.ingredientId !== ingredientId || !lot.supplierId || seen.has(lot.supplierId)) continue;
    seen.add(lot.supplierId);
    const supplier = suppliers.get(lot.supplierId);
    if (supplier) found.push(supplier);
  }
  found.sort((a, b) => Number(b.isLocalUMKM) - Number(a.isLocalUMKM) || b.rating - a.rating);
  const best = found[0];
  return best && { id: best.id, name: best.name, isLocalUMKM: best.isLocalUMKM, rating: best.rating };
}

export interface ShoppingInputs {
  /** The period's menus, in the menu list's order. */
  menus: readonly Pick<DailyMenu, "recipeId" | "plannedPortions">[];
  /** Each recipe id's recipe with items; null for a recipe that does not exist. */
  recipes: ReadonlyMap<string, RecipeWithIngredients | null>;
  /** Every stock lot, newest receipt first. */
  lots: readonly IngredientStock[];
  ingredients: readonly Ingredient[];
  suppliers: readonly Supplier[];
}

/** Demand of the period less usable stock, per ingredient; by gap, largest first. */
export function shoppingLines({ menus, recipes, lots, ingredients, suppliers }: ShoppingInputs): ShoppingItem[] {
  const lines = new Map<string, ShoppingItem>();
  for (const menu of menus) {
    const found = recipes.get(menu.recipeId);
    if (!found) continue;
    const base = found.recipe.baseServingSize > 0 ? found.recipe.baseServingSize : 1;
    for (const item of found.items) {
      const need = (item.quantity * menu.plannedPortions) / base;
      const line = lines.get(item.ingredientId);
      if (line) {
        line.needed += need;
      } else {
        lines.set(item.ingredientId, {
          ingredientId: item.ingredientId,
          ingredientName: item.ingredient?.name ?? item.ingredientId,
          unit: item.unit,
          needed: need,
          available: 0,
          gap: 0,
          estCost: 0,
        });
      }
    }
  }

  const stock = new Map<string, number>();
  for (const lot of lots) {
    if (USABLE.has(lot.status)) stock.set(lot.ingredientId, (stock.get(lot.ingredientId) ?? 0) + lot.remainingQuantity);
  }
  const prices = new Map(ingredients.map((i) => [i.id, i.averagePricePerUnit ?? 0]));
  const supplierById = new Map(suppliers.map((s) => [s.id, s]));

  const list = [...lines.values()].map((line) => {
    const available = stock.get(line.ingredientId) ?? 0;
    const gap = Math.max(0, line.needed - available);
    const suggestion = suggestSupplier(line.ingredientId, lots, supplierById);
    return {
      ...line,
      available,
      gap,
      estCost: gap * (prices.get(line.ingredientId) ?? 0),
      ...(suggestion ? { suggestedSupplier: suggestion } : {}),
    };
  });
  // A stable sort: equal gaps keep the order their ingredients were first met.
  return list.sort((a, b) => b.gap - a.gap);
}

export interface ShoppingFigures {
  toBuy: ShoppingItem[];
  /** Sum of the lines to buy. */
  total: number;
  umkm: number;
}

export function shoppingFigures(lines: readonly ShoppingItem[]): ShoppingFigures {
  const toBuy = lines.filter((l) => l.gap > 0);
  return {
    toBuy,
    total: toBuy.reduce((s, l) => s + l.estCost, 0),
    umkm: toBuy.filter((l) => l.suggestedSupplier?.isLocalUMKM).length,
  };
}

/** Quantities with two decimals and a point. */
export const quantityText = (value: number) => toFixedHalfUp(value, 2);

export const CSV_HEADERS = [
  "bahan",
  "butuh",
  "unit",
  "sisa_stok",
  "beli",
  "harga_estimasi",
  "supplier_saran",
  "umkm_lokal",
] as const;

export function csvRows(toBuy: readonly ShoppingItem[]): CsvValue[][] {
  return toBuy.map((l) => [
    l.ingredientName,
    quantityText(l.needed),
    l.unit,
    quantityText(l.available),
    quantityText(l.gap),
    String(roundHalfUp(l.estCost)),
    l.suggestedSupplier?.name ?? "—",
    l.suggestedSupplier?.isLocalUMKM ? "Ya" : "Tidak",
  ]);
}

/** "shopping-list-minggu-depan-2026-12-14.csv": the period in lower case, the date in UTC. */
export function csvFileName(period: Period, now: Date): string {
  const slug = PERIOD_LABEL[period].toLowerCase().replace(/\s+/g, "-");
  return `shopping-list-${slug}-${now.toISOString().slice(0, 10)}.csv`;
}
