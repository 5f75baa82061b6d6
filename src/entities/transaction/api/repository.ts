import { db, type DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { recordStore } from "@/shared/lib/record-store";
import { defineTable } from "@/shared/lib/sql-builder";
import type { NewTransaction, Transaction } from "../model/types";

export const transactionTable = defineTable<Transaction>("transactions", {
  id: "text",
  transaction_number: "text",
  // Both date-times of a transaction read a stored 0 as none.
  date: "instant?",
  type: "text",
  category: "text",
  sub_category: "text?",
  amount: "number",
  description: "text",
  payment_method: "text?",
  payment_reference: "text?",
  supplier_id: "text?",
  staff_id: "text?",
  stock_id: "text?",
  receipt_url: "text?",
  recorded_by: "text?",
  notes: "text?",
  created_at: "instant?",
});

export const rowToTransaction = transactionTable.fromRow;

const transactions = recordRepository<Transaction, NewTransaction>(
  transactionTable,
  "transactions",
  "ORDER BY date DESC",
  { unique: ["transaction_number"] },
);

export const listTransactions = (adapter?: DbAdapter) => transactions.list(adapter);
/** The expenses dated in [start, end): a month's spending without reading the whole book. */
export function listExpensesBetween(start: Date, end: Date, adapter: DbAdapter = db): Promise<Transaction[]> {
  return recordStore(adapter).list(transactions.kind, {
    where: { type: "EXPENSE", date: { gte: start, lt: end } },
  });
}
export const countTransactions = (adapter?: DbAdapter) => transactions.count(adapter);
export const upsertTransaction = (input: NewTransaction, adapter?: DbAdapter) => transactions.upsert(input, adapter);
/** One row after another, no transaction: the first failure stops the loop. */
export const bulkUpsertTransactions = (inputs: readonly NewTransaction[], adapter?: DbAdapter) =>
  transactions.bulkUpsert(inputs, adapter);
export const deleteTransaction = (id: string, adapter?: DbAdapter) => transactions.remove(id, adapter);
