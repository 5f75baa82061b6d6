import { db, isSqlite, loadBrowserStore, storeTable, type DbAdapter } from "@/shared/db";
import { recordStore } from "@/shared/lib/record-store";
import type { AuditLog } from "../model/types";
import { auditKind } from "./repository";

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
const auditStore = async () => storeTable<StoredAuditLog>(await loadBrowserStore(), "auditLogs");

const isUnsent = (row: AuditLog) => row.syncedAt === null || row.syncedAt === undefined;
const attemptsOf = (row: AuditLog) => Number(row.syncAttempts ?? 0) || 0;

/** The oldest rows that are neither sent nor dead letters. */
export async function listPendingForSync(
  maxAttempts: number,
  limit: number,
  adapter: DbAdapter = db,
): Promise<AuditLog[]> {
  return recordStore(adapter).list(auditKind, {
    where: { syncedAt: null, syncAttempts: { lt: maxAttempts } },
    order: [["timestamp", "asc"]],
    limit,
  });
}

const num = (value: unknown) => {
  const n = Number(value ?? 0);
  return Number.isFinite(n) ? n : 0;
};

// The counters and the attempts increment keep their own statements: one aggregate over the
// table, and an increment of the stored value, which the store's field writes do not express.
export async function getAuditSyncCounts(maxAttempts: number, adapter: DbAdapter = db): Promise<AuditSyncCounts> {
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
  await (
    await auditStore()
  ).each((row) => {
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

export async function markBatchSynced(ids: readonly string[], syncedAt: Date, adapter: DbAdapter = db): Promise<void> {
  const store = recordStore(adapter);
  for (const id of ids) await store.patch(auditKind, id, { syncedAt, lastSyncError: null });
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
  const table = await auditStore();
  await (
    await loadBrowserStore()
  ).transaction("rw", table, async () => {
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
export function resetFailedAttempts(adapter: DbAdapter = db): Promise<number> {
  return recordStore(adapter).patch(
    auditKind,
    { syncedAt: null, syncAttempts: { gt: 0 } },
    { syncAttempts: 0, lastSyncError: null },
  );
}
