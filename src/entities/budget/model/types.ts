import type { TxnCategory } from "@/entities/transaction";
import type { NewRecord } from "@/shared/lib/record-repository";

/** Every expense category: all transaction categories but SUBSIDI_BGN and DONASI. */
export type BudgetCategory = Exclude<TxnCategory, "SUBSIDI_BGN" | "DONASI">;

export const BUDGET_CATEGORIES: readonly BudgetCategory[] = [
  "PEMBELIAN_BAHAN",
  "OPERASIONAL_DAPUR",
  "GAJI",
  "UTILITAS",
  "MAINTENANCE",
  "TRANSPORTASI",
  "KEMASAN",
  "PERLENGKAPAN",
  "LAINNYA",
];

/** A spending limit for one expense category in one month. */
export interface Budget {
  id: string;
  category: BudgetCategory;
  /** "YYYY-MM". */
  fiscalMonth: string;
  /** Rupiah. */
  limitAmount: number;
  notes: string | null;
  createdAt: Date;
  updatedAt: Date;
}

/** `createdAt` keeps the given value (else now); `updatedAt` is set to now. */
export type NewBudget = NewRecord<Budget>;
