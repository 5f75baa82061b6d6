import { db, type DbAdapter } from "@/shared/db";
import { recordKind, recordStore } from "@/shared/lib/record-store";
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

/** The audit rows as the record store reads and writes them, latest first. */
export const auditKind = recordKind(auditTable, "auditLogs", "ORDER BY timestamp DESC");

export async function listAuditLogs(limit = 100, adapter: DbAdapter = db): Promise<AuditLog[]> {
  return recordStore(adapter).list(auditKind, { limit });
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
  await recordStore(adapter).upsert(auditKind, row);
}
