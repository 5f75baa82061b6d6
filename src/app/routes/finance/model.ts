import { format } from "date-fns";
import { id as localeId } from "date-fns/locale";
import { isCashless, type PaymentMethod, type Transaction } from "@/entities/transaction";
import { formatRupiah } from "@/shared/lib/format";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";

type Money = Pick<Transaction, "type" | "amount" | "paymentMethod">;

export interface FinanceTotals {
  count: number;
  income: number;
  expense: number;
  net: number;
  /** Expense paid cashless / all expense, by amount; 0 without expense. */
  cashlessRatio: number;
}

/** Totals over every stored transaction, with no period limit. */
export function financeTotals(txns: readonly Money[]): FinanceTotals {
  let income = 0;
  let expense = 0;
  let cashless = 0;
  for (const t of txns) {
    if (t.type === "INCOME") income += t.amount;
    else if (t.type === "EXPENSE") {
      expense += t.amount;
      if (isCashless(t.paymentMethod)) cashless += t.amount;
    }
  }
  return {
    count: txns.length,
    income,
    expense,
    net: income - expense,
    cashlessRatio: expense > 0 ? cashless / expense : 0,
  };
}

/** Rupiah in millions with one decimal, halves upward: 5 040 000 → "5.0". */
export function millions(amount: number): string {
  return toFixedHalfUp(amount / 1_000_000, 1);
}

export function financeSubtitle(totals: FinanceTotals): string {
  return `${totals.count} transaksi · realisasi ${millions(totals.expense)} jt dari budget ${millions(totals.income)} jt`;
}

/** The programme's minimum cashless share of spending. */
const CASHLESS_MIN = 0.9;

export interface FinanceTiles {
  income: { value: string; sub: string };
  expense: { value: string; sub: string; progress: number };
  net: { value: string; sub: "Surplus" | "Defisit"; good: boolean };
  cashless: { value: string; sub: string; good: boolean };
}

export function financeTiles(totals: FinanceTotals): FinanceTiles {
  const good = totals.net >= 0;
  // Compared unrounded: 89.51 % shows as "90%" and is still below the target.
  const cashlessGood = totals.cashlessRatio >= CASHLESS_MIN;
  return {
    income: { value: millions(totals.income), sub: formatRupiah(totals.income) },
    expense: {
      value: millions(totals.expense),
      sub: formatRupiah(totals.expense),
      progress: totals.income > 0 ? Math.min(100, (totals.expense / totals.income) * 100) : 0,
    },
    net: { value: millions(totals.net), sub: good ? "Surplus" : "Defisit", good },
    cashless: {
      value: `${roundHalfUp(totals.cashlessRatio * 100)}%`,
      sub: cashlessGood ? "✓ ≥ 90% Juknis" : "Di bawah target ≥90%",
      good: cashlessGood,
    },
  };
}

export interface TxnCells {
  date: string;
  umkm: boolean;
  method: { text: string; tone: "blue" | "amber" } | null;
  amount: string;
  income: boolean;
}

/** What one cash-book row shows. */
export function txnCells(t: Pick<Transaction, "date" | "type" | "amount" | "paymentMethod" | "supplierId">): TxnCells {
  const income = t.type === "INCOME";
  return {
    date: t.date ? format(t.date, "d MMM", { locale: localeId }) : "—",
    // Any supplier counts, on income rows too.
    umkm: t.supplierId !== null && t.supplierId !== undefined && t.supplierId !== "",
    method: methodPill(t.paymentMethod),
    amount: `${income ? "+" : ""}${formatRupiah(t.amount)}`,
    income,
  };
}

function methodPill(method: PaymentMethod | null | undefined): TxnCells["method"] {
  if (!method) return null;
  return { text: method, tone: isCashless(method) ? "blue" : "amber" };
}
