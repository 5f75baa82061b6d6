import { browserStore, db, isSqlite, storeTable, type DbAdapter } from "@/shared/db";
import { defineTable } from "@/shared/lib/sql-builder";
import type { AuditLog, NewAuditLog } from "../model/types";

export const auditTable = defineTable<AuditLog>(
  "audit_logs",
  {
    id: "text",
    timestamp: "instant",
    user_id: "text",
    action: "text",
    entity_type: "text",
    entity_id: "text",
    before_data: "text",
    after_data: "text",
    ip_address: "text",
    user_agent: "text",
    notes: "text",
    synced_at: "instant?",
    sync_attempts: { kind: "number", default: 0 },
    last_sync_error: "text",
  },
  // A row already written is never overwritten: the sync state belongs to the sync worker.
  { onConflict: "nothing", order: "ORDER BY timestamp DESC" },
);

export const rowToAuditLog = auditTable.fromRow;

type StoredAuditLog = AuditLog & Record<string, unknown>;

export async function listAuditLogs(limit = 100, adapter: DbAdapter = db): Promise<AuditLog[]> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(`${auditTable.sql.list()} LIMIT $1`, [limit]);
    return rows.map(rowToAuditLog);
  }
  return storeTable<StoredAuditLog>(browserStore, "auditLogs")
    .orderBy("timestamp")
    .reverse()
    .limit(limit)
    .toArray();
}

/** Fills the sync defaults and inserts; an id that exists already is silently kept. */
export async function appendAuditLog(input: NewAuditLog, adapter: DbAdapter = db): Promise<void> {
  const row: AuditLog = {
    ...input,
    timestamp: input.timestamp ?? new Date(),
    syncedAt: input.syncedAt ?? null,
    syncAttempts: input.syncAttempts ?? 0,
    lastSyncError: input.lastSyncError ?? null,
  };
  if (isSqlite(adapter)) {
    // No createdAt/updatedAt columns here, so the params are the row as given.
    await adapter.execute(auditTable.sql.upsert, auditTable.upsertParams(row));
    return;
  }
  const table = storeTable<StoredAuditLog>(browserStore, "auditLogs");
  await browserStore.transaction("rw", table, async () => {
    if ((await table.get(row.id)) === undefined) await table.add(row as StoredAuditLog);
  });
}

