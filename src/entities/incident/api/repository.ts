import { browserStore, db, isSqlite, storeTable, type DbAdapter } from "@/shared/db";
import { defineTable } from "@/shared/lib/sql-builder";
import { orderRecords, upsertStoreRecord } from "@/shared/lib/store-records";
import type { Incident, NewIncident } from "../model/types";

// Private to the module: its hooks are the whole interface.
export const incidentTable = defineTable<Incident>(
  "incidents",
  {
    id: "text",
    incident_number: "text",
    reported_at: "instant",
    reported_by: "text",
    type: "text",
    severity: "text",
    affected_school_id: "text",
    affected_student_count: "number",
    related_distribution_id: "text",
    related_batch_id: "text",
    description: "text",
    symptoms: "text",
    root_cause_analysis: "text",
    corrective_action: "text",
    preventive_action: "text",
    status: "text",
    closed_at: "instant?",
    closed_by: "text",
    report_submitted_to_bgn: "flag",
    report_submitted_at: "instant?",
    notes: "text",
    created_at: "instant",
    updated_at: "instant",
  },
  { order: "ORDER BY reported_at DESC" },
);

type Stored = Incident & { [key: string]: unknown };
const incidents = () => storeTable<Stored>(browserStore, "incidents");
const UNIQUE_NUMBER = [{ fields: ["incidentNumber"], columns: ["incident_number"] }];

export async function listIncidents(adapter: DbAdapter = db): Promise<Incident[]> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(incidentTable.sql.list());
    return rows.map(incidentTable.fromRow);
  }
  return orderRecords(await incidents().toArray(), "reportedAt", "DESC");
}

export async function saveIncident(input: NewIncident, adapter: DbAdapter = db): Promise<void> {
  const record = {
    ...input,
    status: input.status ?? "OPEN",
    reportSubmittedToBgn: input.reportSubmittedToBgn ?? false,
  };
  if (isSqlite(adapter)) {
    await adapter.execute(incidentTable.sql.upsert, incidentTable.upsertParams(record));
    return;
  }
  await upsertStoreRecord(browserStore, "incidents", incidentTable, record, { unique: UNIQUE_NUMBER });
}
