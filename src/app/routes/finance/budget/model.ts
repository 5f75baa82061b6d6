import {
  BUDGET_CATEGORIES,
  CATEGORY_LABEL,
  CATEGORY_TONE,
  toFiscalMonth,
  type Budget,
  type BudgetCategory,
} from "@/entities/budget";
import type { Transaction } from "@/entities/transaction";
import { budgetId } from "@/shared/lib/ids";
import { roundHalfUp } from "@/shared/lib/round";
import type { PillTone } from "@/shared/ui";

const FISCAL_MONTH = /^(\d{4})-(0[1-9]|1[0-2])$/;

/** A usable "YYYY-MM", or null (an empty or half-typed month field). */
export function parseFiscalMonth(text: string): { year: number; month: number } | null {
  const match = FISCAL_MONTH.exec(text.trim());
  return match ? { year: Number(match[1]), month: Number(match[2]) } : null;
}

/** The month `delta` calendar months away, across years. */
export function shiftFiscalMonth(fiscalMonth: string, delta: number): string {
  const parsed = parseFiscalMonth(fiscalMonth);
  if (!parsed) return fiscalMonth;
  return toFiscalMonth(new Date(parsed.year, parsed.month - 1 + delta, 1));
}

/** The local month as [its first midnight, the next month's first midnight). */
export function monthBounds(fiscalMonth: string): { start: Date; end: Date } {
  const parsed = parseFiscalMonth(fiscalMonth) ?? { year: 1970, month: 1 };
  return {
    start: new Date(parsed.year, parsed.month - 1, 1),
    end: new Date(parsed.year, parsed.month, 1),
  };
}

/** Σ EXPENSE amounts per category whose date falls in the local calendar month. */
export function actualsByCategory(
  txns: readonly Pick<Transaction, "type" | "category" | "amount" | "date">[],
  fiscalMonth: string,
): Map<string, number> {
  const sums = new Map<string, number>();
  for (const t of txns) {
    if (t.type !== "EXPENSE" || !t.date) continue;
    if (toFiscalMonth(t.date) !== fiscalMonth) continue;
    sums.set(t.category, (sums.get(t.category) ?? 0) + t.amount);
  }
  return sums;
}

export interface BudgetRow {
  category: BudgetCategory;
  label: string;
  tone: PillTone;
  /** The code up to its first underscore: "PEMBELIAN". */
  code: string;
  budget: Budget | undefined;
  limit: number;
  actual: number;
  variance: number;
  /** min(100, actual / limit × 100); null without a limit. */
  utilisation: number | null;
  overspent: boolean;
  warning: boolean;
}

/** The nine rows, always, in category order. */
export function budgetRows(
  budgets: readonly Budget[],
  txns: readonly Pick<Transaction, "type" | "category" | "amount" | "date">[],
  fiscalMonth: string,
): BudgetRow[] {
  const actuals = actualsByCategory(txns, fiscalMonth);
  return BUDGET_CATEGORIES.map((category) => {
    const budget = budgets.find((b) => b.category === category);
    const limit = budget?.limitAmount ?? 0;
    const actual = actuals.get(category) ?? 0;
    const hasLimit = limit > 0;
    const utilisation = hasLimit ? Math.min(100, (actual / limit) * 100) : null;
    const overspent = hasLimit && actual > limit;
    return {
      category,
      label: CATEGORY_LABEL[category],
      tone: CATEGORY_TONE[category],
      code: category.split("_")[0],
      budget,
      limit,
      actual,
      variance: limit - actual,
      utilisation,
      overspent,
      warning: hasLimit && !overspent && (utilisation ?? 0) >= 80,
    };
  });
}

export interface BudgetTotals {
  limit: number;
  actual: number;
  variance: number;
  /** Not capped; 0 without a total limit. */
  utilisation: number;
  overspentCount: number;
}

export function budgetTotals(rows: readonly BudgetRow[]): BudgetTotals {
  const limit = rows.reduce((s, r) => s + r.limit, 0);
  const actual = rows.reduce((s, r) => s + r.actual, 0);
  return {
    limit,
    actual,
    variance: limit - actual,
    utilisation: limit > 0 ? (actual / limit) * 100 : 0,
    overspentCount: rows.filter((r) => r.overspent).length,
  };
}

/**
 * The running month's total at today's daily rate, to a whole rupiah; shown only for the
 * running month with a total limit. Any other month's forecast is its actual.
 */
export function budgetForecast(
  totals: Pick<BudgetTotals, "limit" | "actual">,
  fiscalMonth: string,
  now: Date,
): { value: number; shown: boolean; over: boolean } {
  const running = fiscalMonth === toFiscalMonth(now);
  if (!running) return { value: totals.actual, shown: false, over: false };
  const daysInMonth = new Date(now.getFullYear(), now.getMonth() + 1, 0).getDate();
  const value = roundHalfUp((totals.actual / now.getDate()) * daysInMonth);
  const shown = totals.limit > 0;
  return { value, shown, over: shown && value > totals.limit };
}

export function budgetSubtitle(budgetCount: number, totals: BudgetTotals, rupiah: (n: number) => string): string {
  const over = totals.overspentCount > 0 ? `${totals.overspentCount} kategori over-budget` : "semua dalam batas";
  return `${budgetCount} kategori dianggarkan · ${rupiah(totals.limit)} limit · ${over}`;
}

/** "Set Limit" opens the dialog on this unsaved record, so the category is locked. */
export function blankBudget(category: BudgetCategory, fiscalMonth: string, now: Date = new Date()): Budget {
  return {
    id: budgetId(fiscalMonth, category),
    category,
    fiscalMonth,
    limitAmount: 0,
    notes: null,
    createdAt: now,
    updatedAt: now,
  };
}
