import { browserStore, db, isSqlite, storeTable, type DbAdapter } from "@/shared/db";
import { defineTable } from "@/shared/lib/sql-builder";
import { orderRecords, upsertStoreRecord } from "@/shared/lib/store-records";
import type { Budget, NewBudget } from "../model/types";

// Private to the module: its hooks are the whole interface.
export const budgetTable = defineTable<Budget>("budgets", {
  id: "text",
  category: "text",
  fiscal_month: "text",
  limit_amount: "number",
  notes: "text",
  created_at: "instant",
  updated_at: "instant",
});

type Stored = Budget & { [key: string]: unknown };
const budgets = () => storeTable<Stored>(browserStore, "budgets");
const UNIQUE_PAIR = [{ fields: ["category", "fiscalMonth"], columns: ["category", "fiscal_month"] }];

export async function listBudgetsByMonth(fiscalMonth: string, adapter: DbAdapter = db): Promise<Budget[]> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(budgetTable.sql.list("WHERE fiscal_month = $1 ORDER BY category ASC"), [
      fiscalMonth,
    ]);
    return rows.map(budgetTable.fromRow);
  }
  return orderRecords(await budgets().where("fiscalMonth").equals(fiscalMonth).toArray(), "category", "ASC");
}

export async function saveBudget(input: NewBudget, adapter: DbAdapter = db): Promise<void> {
  if (isSqlite(adapter)) {
    await adapter.execute(budgetTable.sql.upsert, budgetTable.upsertParams(input));
    return;
  }
  await upsertStoreRecord(browserStore, "budgets", budgetTable, input, { unique: UNIQUE_PAIR });
}

export async function deleteBudget(id: string, adapter: DbAdapter = db): Promise<void> {
  if (isSqlite(adapter)) {
    await adapter.execute(budgetTable.sql.deleteById, [id]);
    return;
  }
  await budgets().delete(id);
}
