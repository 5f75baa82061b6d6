import { TXN_CATEGORIES, type TxnCategory } from "@/entities/transaction";
import type { NewRecord } from "@/shared/lib/record-repository";

const INCOME_ONLY = ["SUBSIDI_BGN", "DONASI"] as const;

/** Every expense category: all transaction categories but SUBSIDI_BGN and DONASI. */
export type BudgetCategory = Exclude<TxnCategory, (typeof INCOME_ONLY)[number]>;

export const BUDGET_CATEGORIES: readonly BudgetCategory[] = TXN_CATEGORIES.filter(
  (c): c is BudgetCategory => !(INCOME_ONLY as readonly string[]).includes(c),
);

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
