import { browserStore, db, isSqlite, storeTable, type DbAdapter } from "@/shared/db";
import { defineTable } from "@/shared/lib/sql-builder";
import { orderRecords, upsertStoreRecord } from "@/shared/lib/store-records";
import type { NewQcLog, QcLog } from "../model/types";

// Private to the module: its hooks are the whole interface.
export const qcLogTable = defineTable<QcLog>(
  "qc_logs",
  {
    id: "text",
    date: "instant",
    type: "text",
    performed_by: "text",
    performed_at: "instant",
    checklist: "text",
    items_total: "number",
    items_passed: "number",
    items_failed: "number",
    overall_passed: "flag",
    corrective_actions: "text",
    signed_by_name: "text",
    signed_digital_signature: "text",
    notes: "text",
    created_at: "instant",
  },
  { order: "ORDER BY performed_at DESC" },
);

type Stored = QcLog & { [key: string]: unknown };
const qcLogs = () => storeTable<Stored>(browserStore, "qcLogs");

export async function listQcLogs(adapter: DbAdapter = db): Promise<QcLog[]> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(qcLogTable.sql.list());
    return rows.map(qcLogTable.fromRow);
  }
  return orderRecords(await qcLogs().toArray(), "performedAt", "DESC");
}

export async function saveQcLog(input: NewQcLog, adapter: DbAdapter = db): Promise<void> {
  if (isSqlite(adapter)) {
    await adapter.execute(qcLogTable.sql.upsert, qcLogTable.upsertParams(input));
    return;
  }
  await upsertStoreRecord(browserStore, "qcLogs", qcLogTable, input);
}
