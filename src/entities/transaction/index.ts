import type { DbAdapter } from "@/shared/db";
export {
  type NewTransaction,
  PAYMENT_METHODS,
  type PaymentMethod,
  type Transaction,
  TXN_CATEGORIES,
  TXN_TYPES,
  type TxnCategory,
  type TxnType,
} from "./model/types";
export { CATEGORY_LABEL, isCashless } from "./model/labels";
export { txnKeys } from "./model/keys";
export {
  bulkUpsertTransactions,
  countTransactions,
  deleteTransaction,
  listExpensesBetween,
  listTransactions,
  rowToTransaction,
  transactionTable,
  upsertTransaction,
} from "./api/repository";
export { useDeleteTransaction, useExpensesBetween, useTransactions, useUpsertTransaction } from "./api/queries";
// The demo data loads only on a start that finds the table empty (`load` fetches it ahead).
const demoSet = () => import("./lib/seed");
export const seedTransactionsIfEmpty = Object.assign(
  (adapter?: DbAdapter, count?: number): Promise<void> =>
    demoSet().then((m) => m.seedTransactionsIfEmpty(adapter, count)),
  { load: demoSet },
);
