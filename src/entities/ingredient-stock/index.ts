import type { DbAdapter } from "@/shared/db";
export {
  type IngredientStock,
  type NewIngredientStock,
  type RecallResult,
  STOCK_STATUSES,
  stockKeys,
  type StockStatus,
  type StockWithRefs,
} from "./model/types";
export {
  bulkUpsertStocks,
  countStocks,
  deleteStock,
  getStock,
  listStocks,
  listStocksWithRefs,
  listStocksWithRefsByIds,
  recallStockByBatchNumber,
  rowToIngredientStock,
  stockTable,
  upsertStock,
} from "./api/repository";
export {
  useDeleteStock,
  useRecallStockByBatchNumber,
  useStocksWithRefs,
  useStocksWithRefsByIds,
  useUpsertStock,
} from "./api/queries";
export { daysUntilExpiry, expiryTone, type ExpiryTone } from "./lib/expiry";
// The demo data loads only on a start that finds the table empty (`load` fetches it ahead).
const demoSet = () => import("./lib/seed");
export const seedStocksIfEmpty = Object.assign(
  (adapter?: DbAdapter, count?: number): Promise<void> => demoSet().then((m) => m.seedStocksIfEmpty(adapter, count)),
  { load: demoSet },
);
