import { db, type DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { recordStore } from "@/shared/lib/record-store";
import { defineTable } from "@/shared/lib/sql-builder";
import type { Budget, NewBudget } from "../model/types";

// Screens use the hooks; the table itself is public for backup and restore.
export const budgetTable = defineTable<Budget>("budgets", {
  id: "text",
  category: "text",
  fiscal_month: "text",
  limit_amount: "number",
  notes: "text?",
  created_at: "instant",
  updated_at: "instant",
});

// One budget per category and month: the unique index on the desktop, the same check in the browser.
const budgets = recordRepository<Budget, NewBudget>(budgetTable, "budgets", "ORDER BY category ASC", {
  unique: [["category", "fiscal_month"]],
});

/** The budgets as the record store sees them (for this module's tests). */
export const budgetKind = budgets.kind;

export async function listBudgetsByMonth(fiscalMonth: string, adapter: DbAdapter = db): Promise<Budget[]> {
  return recordStore(adapter).list(budgets.kind, { where: { fiscalMonth } });
}

/** Upsert by id; a second budget for a category and month is refused. */
export const saveBudget = (input: NewBudget, adapter?: DbAdapter) => budgets.upsert(input, adapter);

export const deleteBudget = (id: string, adapter?: DbAdapter) => budgets.remove(id, adapter);
