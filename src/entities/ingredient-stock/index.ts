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
export { seedStocksIfEmpty } from "./lib/seed";
