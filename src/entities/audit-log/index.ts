export * from "./model/types";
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
export * from "./lib/sync";
