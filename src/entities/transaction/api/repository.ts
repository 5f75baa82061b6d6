import { browserStore, db, isSqlite, storeTable, type DbAdapter } from "@/shared/db";
import { countFrom, defineTable } from "@/shared/lib/sql-builder";
import { orderRecords, upsertStoreRecord } from "@/shared/lib/store-records";
import type { NewTransaction, Transaction } from "../model/types";

export const transactionTable = defineTable<Transaction>(
  "transactions",
  {
    id: "text",
    transaction_number: "text",
    // Both date-times of a transaction read a stored 0 as none.
    date: "instant?",
    type: "text",
    category: "text",
    sub_category: "text",
    amount: "number",
    description: "text",
    payment_method: "text",
    payment_reference: "text",
    supplier_id: "text",
    staff_id: "text",
    stock_id: "text",
    receipt_url: "text",
    recorded_by: "text",
    notes: "text",
    created_at: "instant?",
  },
  { order: "ORDER BY date DESC" },
);

export const rowToTransaction = transactionTable.fromRow;

type Stored = Transaction & { [key: string]: unknown };
const transactions = () => storeTable<Stored>(browserStore, "transactions");
const UNIQUE_NUMBER = [{ fields: ["transactionNumber"], columns: ["transaction_number"] }];

export async function listTransactions(adapter: DbAdapter = db): Promise<Transaction[]> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(transactionTable.sql.list());
    return rows.map(rowToTransaction);
  }
  return orderRecords(await transactions().toArray(), "date", "DESC");
}

export async function countTransactions(adapter: DbAdapter = db): Promise<number> {
  if (isSqlite(adapter)) return countFrom(await adapter.select(transactionTable.sql.count));
  return transactions().count();
}

export async function upsertTransaction(input: NewTransaction, adapter: DbAdapter = db): Promise<void> {
  if (isSqlite(adapter)) {
    await adapter.execute(transactionTable.sql.upsert, transactionTable.upsertParams(input));
    return;
  }
  await upsertStoreRecord(browserStore, "transactions", transactionTable, input, { unique: UNIQUE_NUMBER });
}

/** One row after another, no transaction: the first failure stops the loop. */
export async function bulkUpsertTransactions(
  inputs: readonly NewTransaction[],
  adapter: DbAdapter = db,
): Promise<void> {
  for (const input of inputs) await upsertTransaction(input, adapter);
}

export async function deleteTransaction(id: string, adapter: DbAdapter = db): Promise<void> {
  if (isSqlite(adapter)) {
    await adapter.execute(transactionTable.sql.deleteById, [id]);
    return;
  }
  await transactions().delete(id);
}
