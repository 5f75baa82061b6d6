export { AUDIT_ACTIONS, type AuditAction, auditKeys, type AuditLog, type NewAuditLog } from "./model/types";
export { appendAuditLog, listAuditLogs, rowToAuditLog, auditTable } from "./api/repository";
export { useRecentAuditLogs } from "./api/queries";
export { auditTargetFor, clipUserAgent, USER_AGENT_MAX } from "./lib/audit-action";
export { writeAuditForMutation, type AuditWriterDeps } from "./lib/audit-writer";
export {
  listPendingForSync,
  getAuditSyncCounts,
  markBatchSynced,
  incrementBatchAttempts,
  resetFailedAttempts,
  type AuditSyncCounts,
} from "./api/sync-queue";
export {
  createSyncWorker,
  flushAll,
  flushOneBatch,
  getSyncStats,
  resetFailedSync,
  startAutoSync,
  stopAutoSync,
  SYNC_BATCH_SIZE,
  SYNC_INTERVAL_MS,
  SYNC_MAX_ATTEMPTS,
  SYNC_MAX_BATCHES,
  syncKeys,
  type SyncQueue,
  type SyncStats,
  type SyncTriggers,
  syncWorker,
  type SyncWorker,
  type SyncWorkerDeps,
  useSyncStats,
} from "./lib/sync";
