import type { DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { defineTable } from "@/shared/lib/sql-builder";
import type { NewQcLog, QcLog } from "../model/types";

// Screens use the hooks; the table itself is public for backup and restore.
export const qcLogTable = defineTable<QcLog>("qc_logs", {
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
  corrective_actions: "text?",
  signed_by_name: "text",
  signed_digital_signature: "text?",
  notes: "text?",
  created_at: "instant",
});

const qcLogs = recordRepository<QcLog, NewQcLog>(qcLogTable, "qcLogs", "ORDER BY performed_at DESC");

/** Latest check first. */
export const listQcLogs = (adapter?: DbAdapter) => qcLogs.list(adapter);
export const saveQcLog = (input: NewQcLog, adapter?: DbAdapter) => qcLogs.upsert(input, adapter);
