import type { DbAdapter } from "@/shared/db";
export {
  BATCH_STATUSES,
  type BatchIngredientUsage,
  type BatchStatus,
  type NewBatchIngredientUsage,
  type NewProductionBatch,
  type ProductionBatch,
} from "./model/types";
export { STATUS_LABEL, STATUS_TONE } from "./model/status";
export { batchKeys } from "./model/keys";
export { getNextActions, type BatchAction } from "./model/next-actions";
export { holdingMinutesLeft, isHoldingOverdue, isHoldingViolation } from "./lib/holding";
export {
  BATCH_NOT_FOUND,
  HOLDING_MS,
  batchTable,
  bulkUpsertBatches,
  bulkUpsertUsages,
  countBatches,
  deleteUsagesByBatch,
  getBatch,
  listBatches,
  listBatchesWithRecipe,
  listUsagesByBatch,
  replaceBatchUsages,
  rowToBatchIngredientUsage,
  rowToProductionBatch,
  transitionBatchStatus,
  upsertBatch,
  upsertUsage,
  usageTable,
  type ProductionBatchWithRecipe,
} from "./api/repository";
export {
  useBatch,
  useBatchUsages,
  useBatches,
  useBatchesWithRecipe,
  useReplaceBatchUsages,
  useTransitionBatch,
  useUpsertBatch,
} from "./api/queries";
// The demo data loads only on a start that finds the table empty (`load` fetches it ahead).
const demoSet = () => import("./lib/seed");
export const seedBatchesIfEmpty = Object.assign(
  (adapter?: DbAdapter, count?: number): Promise<void> => demoSet().then((m) => m.seedBatchesIfEmpty(adapter, count)),
  { load: demoSet },
);
