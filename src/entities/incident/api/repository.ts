import type { DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { defineTable } from "@/shared/lib/sql-builder";
import type { Incident, NewIncident } from "../model/types";

// Screens use the hooks; the table itself is public for backup and restore.
export const incidentTable = defineTable<Incident>("incidents", {
  id: "text",
  incident_number: "text",
  reported_at: "instant",
  reported_by: "text?",
  type: "text",
  severity: "text",
  affected_school_id: "text?",
  affected_student_count: "number",
  related_distribution_id: "text?",
  related_batch_id: "text?",
  description: "text",
  symptoms: "text?",
  root_cause_analysis: "text?",
  corrective_action: "text?",
  preventive_action: "text?",
  status: { kind: "text", default: "OPEN" },
  closed_at: "instant?",
  closed_by: "text?",
  report_submitted_to_bgn: "flag",
  report_submitted_at: "instant?",
  notes: "text?",
  created_at: "instant",
  updated_at: "instant",
});

const incidents = recordRepository<Incident, NewIncident>(incidentTable, "incidents", "ORDER BY reported_at DESC", {
  unique: ["incident_number"],
});

/** Latest report first. */
export const listIncidents = (adapter?: DbAdapter) => incidents.list(adapter);
export const saveIncident = (input: NewIncident, adapter?: DbAdapter) => incidents.upsert(input, adapter);
