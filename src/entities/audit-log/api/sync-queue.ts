import { browserStore, db, isSqlite, storeTable, type DbAdapter } from "@/shared/db";
import { instantToRow } from "@/shared/lib/rows";
import type { AuditLog } from "../model/types";
import { rowToAuditLog } from "./repository";

/** The audit rows seen as an outgoing queue. */
export interface AuditSyncCounts {
  total: number;
  /** Fresh + failed. */
  pending: number;
  synced: number;
  failed: number;
  deadLetter: number;
}

type StoredAuditLog = AuditLog & Record<string, unknown>;
const auditStore = () => storeTable<StoredAuditLog>(browserStore, "auditLogs");

const isUnsent = (row: AuditLog) => row.syncedAt === null || row.syncedAt === undefined;
const attemptsOf = (row: AuditLog) => Number(row.syncAttempts ?? 0) || 0;

/** The oldest rows that are neither sent nor dead letters. */
export async function listPendingForSync(
  maxAttempts: number,
  limit: number,
  adapter: DbAdapter = db,
): Promise<AuditLog[]> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(
      "SELECT * FROM audit_logs WHERE synced_at IS NULL AND sync_attempts < $1 ORDER BY timestamp ASC LIMIT $2",
      [maxAttempts, limit],
    );
    return rows.map(rowToAuditLog);
  }
  return auditStore()
    .orderBy("timestamp")
    .filter((row) => isUnsent(row) && attemptsOf(row) < maxAttempts)
    .limit(limit)
    .toArray();
}

const num = (value: unknown) => {
  const n = Number(value ?? 0);
  return Number.isFinite(n) ? n : 0;
};

export async function getAuditSyncCounts(
  maxAttempts: number,
  adapter: DbAdapter = db,
): Promise<AuditSyncCounts> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(
      `SELECT COUNT(*) AS total,
        SUM(CASE WHEN synced_at IS NOT NULL THEN 1 ELSE 0 END) AS synced,
        SUM(CASE WHEN synced_at IS NULL AND sync_attempts < $1 AND sync_attempts = 0 THEN 1 ELSE 0 END) AS pending_fresh,
        SUM(CASE WHEN synced_at IS NULL AND sync_attempts < $1 AND sync_attempts > 0 THEN 1 ELSE 0 END) AS failed,
        SUM(CASE WHEN synced_at IS NULL AND sync_attempts >= $1 THEN 1 ELSE 0 END) AS dead_letter
      FROM audit_logs`,
      [maxAttempts],
    );
    const row = rows[0] ?? {};
    const fresh = num(row.pending_fresh);
    const failed = num(row.failed);
    return {
      total: num(row.total),
      pending: fresh + failed,
      synced: num(row.synced),
      failed,
      deadLetter: num(row.dead_letter),
    };
  }
  const counts: AuditSyncCounts = { total: 0, pending: 0, synced: 0, failed: 0, deadLetter: 0 };
  await auditStore().each((row) => {
    counts.total += 1;
    const attempts = attemptsOf(row);
    if (!isUnsent(row)) counts.synced += 1;
    else if (attempts >= maxAttempts) counts.deadLetter += 1;
    else {
      counts.pending += 1;
      if (attempts > 0) counts.failed += 1;
    }
  });
  return counts;
}

export async function markBatchSynced(
  ids: readonly string[],
  syncedAt: Date,
  adapter: DbAdapter = db,
): Promise<void> {
  if (ids.length === 0) return;
  if (isSqlite(adapter)) {
    const at = instantToRow(syncedAt);
    for (const id of ids) {
      await adapter.execute("UPDATE audit_logs SET synced_at = $1, last_sync_error = NULL WHERE id = $2", [at, id]);
    }
    return;
  }
  const table = auditStore();
  // Stored as whole seconds, as the desktop store keeps it.
  const at = new Date(Math.floor(syncedAt.getTime() / 1000) * 1000);
  await browserStore.transaction("rw", table, async () => {
    for (const id of ids) await table.update(id, { syncedAt: at, lastSyncError: null });
  });
}

export async function incrementBatchAttempts(
  ids: readonly string[],
  error: string,
  adapter: DbAdapter = db,
): Promise<void> {
  if (ids.length === 0) return;
  if (isSqlite(adapter)) {
    for (const id of ids) {
      await adapter.execute(
        "UPDATE audit_logs SET sync_attempts = sync_attempts + 1, last_sync_error = $1 WHERE id = $2",
        [error, id],
      );
    }
    return;
  }
  const table = auditStore();
  await browserStore.transaction("rw", table, async () => {
    for (const id of ids) {
      await table
        .where("id")
        .equals(id)
        .modify((row) => {
          row.syncAttempts = attemptsOf(row) + 1;
          row.lastSyncError = error;
        });
    }
  });
}

/** Failed rows and dead letters alike go back to fresh; gives the number changed. */
export async function resetFailedAttempts(adapter: DbAdapter = db): Promise<number> {
  if (isSqlite(adapter)) {
    const { rowsAffected } = await adapter.execute(
      "UPDATE audit_logs SET sync_attempts = 0, last_sync_error = NULL WHERE synced_at IS NULL AND sync_attempts > 0",
    );
    return rowsAffected;
  }
  return auditStore()
    .filter((row) => isUnsent(row) && attemptsOf(row) > 0)
    .modify({ syncAttempts: 0, lastSyncError: null });
}
