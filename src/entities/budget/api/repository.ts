import { browserStore, db, isSqlite, type DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { defineTable } from "@/shared/lib/sql-builder";
import { orderRecords } from "@/shared/lib/sql-order";
import type { Budget, NewBudget } from "../model/types";

// Private to the module: its hooks are the whole interface.
export const budgetTable = defineTable<Budget>("budgets", {
  id: "text",
  category: "text",
  fiscal_month: "text",
  limit_amount: "number",
  notes: "text?",
  created_at: "instant",
  updated_at: "instant",
});

const budgets = recordRepository<Budget, NewBudget>(budgetTable, "budgets", "ORDER BY category ASC");

const OF_MONTH = "SELECT * FROM budgets WHERE fiscal_month = $1 ORDER BY category ASC";

export async function listBudgetsByMonth(fiscalMonth: string, adapter: DbAdapter = db): Promise<Budget[]> {
  if (isSqlite(adapter)) return (await adapter.select(OF_MONTH, [fiscalMonth])).map(budgetTable.fromRow);
  const found = await budgets.store().where("fiscalMonth").equals(fiscalMonth).toArray();
  return orderRecords(found, [["category", "asc"]]);
}

/** Upsert by id; the browser store refuses a second budget for a category and month like the unique index. */
export async function saveBudget(input: NewBudget, adapter: DbAdapter = db): Promise<void> {
  if (isSqlite(adapter)) {
    await budgets.upsert(input, adapter);
    return;
  }
  const store = budgets.store();
  await browserStore.transaction("rw", store, async () => {
    const clash = await store
      .where("[category+fiscalMonth]")
      .equals([input.category, input.fiscalMonth])
      .filter((other) => other.id !== input.id)
      .count();
    if (clash > 0) throw new Error("UNIQUE constraint failed: budgets.category, budgets.fiscal_month");
    await store.put(budgetTable.storedRecord(input, await store.get(input.id)) as Budget & { [key: string]: unknown });
  });
}

export const deleteBudget = (id: string, adapter?: DbAdapter) => budgets.remove(id, adapter);
