import type { IngredientStock, StockWithRefs } from "@/entities/ingredient-stock";
import { formatNumber } from "@/shared/lib/format";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";
import { filterByText, searchTexts } from "@/shared/lib/text-search";

const DAY_MS = 86_400_000;

/** The lots the store-room list shows and counts. */
export function isActiveLot(stock: Pick<IngredientStock, "status">): boolean {
  return stock.status === "AVAILABLE" || stock.status === "IN_USE";
}

/** Days to expiry with fractions; negative once past. */
export function fractionalDaysToExpiry(expiry: Date, now: Date): number {
  return (expiry.getTime() - now.getTime()) / DAY_MS;
}

export interface StockStats {
  active: number;
  expiring: number;
  /** The sub-line of "Mendekati Expired". */
  expiringNames: string;
  /** Millions of rupiah, one decimal, with a point. */
  value: string;
  valueSub: string;
}

export function deriveStats(rows: readonly StockWithRefs[], now: Date): StockStats {
  const active = rows.filter((r) => isActiveLot(r.stock));
  const expiring = active.filter((r) => {
    const days = fractionalDaysToExpiry(r.stock.expiryAt, now);
    return days >= 0 && days < 3;
  });
  const total = active.reduce((sum, r) => sum + r.stock.remainingQuantity * r.stock.pricePerUnit, 0);
  return {
    active: active.length,
    expiring: expiring.length,
    expiringNames:
      expiring.length === 0
        ? "Tidak ada"
        : expiring
            .slice(0, 3)
            .map((r) => r.ingredient?.name ?? "?")
            .join(", "),
    value: toFixedHalfUp(total / 1_000_000, 1),
    valueSub: `${formatNumber(roundHalfUp(total))} rupiah`,
  };
}

/** Each lot's searchable texts: ingredient, supplier, lot number and lot id. */
export const lotSearchTexts = (rows: readonly StockWithRefs[]) =>
  searchTexts(rows, (r) => [r.ingredient?.name, r.supplier?.name, r.stock.batchNumber, r.stock.id]);

/** Active lots holding the trimmed, lower-cased query; `texts` are the rows' `lotSearchTexts`. */
export function filterLots(
  rows: readonly StockWithRefs[],
  query: string,
  texts: readonly string[] = lotSearchTexts(rows),
): StockWithRefs[] {
  return filterByText(rows, texts, query, (r) => isActiveLot(r.stock));
}

export type CellTone = "red" | "amber" | "neutral";

/**
 * The list's expiry line: days rounded up, so a lot past its instant by less than a day still
 * reads "0h lagi" (the badge, rounded down, already says "Lewat exp").
 */
export function expiryCell(expiry: Date, now: Date): { text: string; tone: CellTone } {
  const d = Math.ceil(fractionalDaysToExpiry(expiry, now)) + 0; // + 0 turns -0 into 0
  const text = d < 0 ? `Lewat ${-d}h` : `${d}h lagi`;
  const tone: CellTone = d <= 2 ? "red" : d <= 7 ? "amber" : "neutral";
  return { text, tone };
}

export const EXPIRY_BADGE = {
  red: "Lewat exp",
  amber: "Mendekati exp",
  green: "Aman",
} as const;

/** Share of the remaining against the initial quantity for the list's bar, 0–100. */
export function remainingShare(stock: Pick<IngredientStock, "initialQuantity" | "remainingQuantity">): number {
  if (!(stock.initialQuantity > 0)) return 0;
  return Math.max(0, Math.min(100, (stock.remainingQuantity / stock.initialQuantity) * 100));
}
