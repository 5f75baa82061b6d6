import {
  INCIDENT_STATUSES,
  INCIDENT_TYPES,
  SEVERITIES,
  type Incident,
  type IncidentStatus,
  type NewIncident,
} from "@/entities/incident";
import { generateEntityId } from "@/shared/lib/ids";
import { numberOf, onStepGrid, optionalNumberOf, optionalTextOf, z } from "@/shared/lib/form-schema";
import { fromLocalDateTimeKey, localDateTimeKey } from "@/shared/lib/local-date";

export const INCIDENT_FORM_ID = "incident-form";

/** The status select's own wording (the screen labels them differently). */
export const FORM_STATUS_LABEL: Record<IncidentStatus, string> = {
  OPEN: "Open",
  INVESTIGATING: "Investigasi",
  RESOLVED: "Selesai",
  CLOSED: "Closed",
};

export const incidentFormSchema = z.object({
  // Not a field: kept in the values so a draft carries the id it was opened with.
  id: z.string().min(1),
  // Checked for blanks only; stored as typed.
  incidentNumber: z.string().refine((t) => t.trim() !== ""),
  reportedAt: z.string().refine((t) => !Number.isNaN(fromLocalDateTimeKey(t).getTime())),
  reportedBy: z.string(),
  status: z.enum(INCIDENT_STATUSES),
  type: z.enum(INCIDENT_TYPES),
  severity: z.enum(SEVERITIES),
  affectedSchoolId: z.string(),
  affectedStudentCount: z.string().refine((t) => onStepGrid(t, 0) && Number.isFinite(numberOf(t)) && numberOf(t) >= 0),
  description: z.string().min(10, "Deskripsi minimal 10 karakter"),
  symptoms: z.string(),
  rootCauseAnalysis: z.string(),
  correctiveAction: z.string(),
  preventiveAction: z.string(),
  reportSubmittedToBgn: z.enum(["false", "true"]),
  notes: z.string(),
});

export type IncidentFormValues = z.infer<typeof incidentFormSchema>;

/**
 * Starting values: a new incident takes two separate fresh ids (record and number) and the
 * current minute; an edit shows the stored record.
 */
export function incidentFormDefaults(initial: Incident | undefined, now: Date = new Date()): IncidentFormValues {
  if (!initial) {
    return {
      id: generateEntityId("INC", { now: () => now }),
      incidentNumber: generateEntityId("INC", { now: () => now }),
      reportedAt: localDateTimeKey(now),
      reportedBy: "",
      status: "OPEN",
      type: "KELUHAN_RASA",
      severity: "LOW",
      affectedSchoolId: "",
      affectedStudentCount: "",
      description: "",
      symptoms: "",
      rootCauseAnalysis: "",
      correctiveAction: "",
      preventiveAction: "",
      reportSubmittedToBgn: "false",
      notes: "",
    };
  }
  return {
    id: initial.id,
    incidentNumber: initial.incidentNumber,
    reportedAt: localDateTimeKey(initial.reportedAt),
    reportedBy: initial.reportedBy ?? "",
    status: initial.status,
    type: initial.type,
    severity: initial.severity,
    affectedSchoolId: initial.affectedSchoolId ?? "",
    affectedStudentCount: initial.affectedStudentCount === null ? "" : String(initial.affectedStudentCount),
    description: initial.description,
    symptoms: initial.symptoms ?? "",
    rootCauseAnalysis: initial.rootCauseAnalysis ?? "",
    correctiveAction: initial.correctiveAction ?? "",
    preventiveAction: initial.preventiveAction ?? "",
    reportSubmittedToBgn: initial.reportSubmittedToBgn ? "true" : "false",
    notes: initial.notes ?? "",
  };
}

/**
 * The record to save. Every stored field the form does not show is carried back; the report
 * and closing times are stamped with `now` the first time only and never cleared.
 */
export function buildIncidentRecord(
  values: IncidentFormValues,
  initial: Incident | undefined,
  now: Date = new Date(),
): NewIncident & { createdAt: Date; updatedAt: Date } {
  const reported = values.reportSubmittedToBgn === "true";
  return {
    id: initial?.id ?? values.id,
    incidentNumber: initial?.incidentNumber ?? values.incidentNumber,
    reportedAt: fromLocalDateTimeKey(values.reportedAt),
    reportedBy: optionalTextOf(values.reportedBy),
    status: values.status,
    type: values.type,
    severity: values.severity,
    affectedSchoolId: values.affectedSchoolId === "" ? null : values.affectedSchoolId,
    affectedStudentCount: optionalNumberOf(values.affectedStudentCount),
    relatedDistributionId: initial?.relatedDistributionId ?? null,
    relatedBatchId: initial?.relatedBatchId ?? null,
    description: values.description,
    symptoms: optionalTextOf(values.symptoms),
    rootCauseAnalysis: optionalTextOf(values.rootCauseAnalysis),
    correctiveAction: optionalTextOf(values.correctiveAction),
    preventiveAction: optionalTextOf(values.preventiveAction),
    reportSubmittedToBgn: reported,
    reportSubmittedAt: initial?.reportSubmittedAt ?? (reported ? now : null),
    closedAt: initial?.closedAt ?? (values.status === "CLOSED" ? now : null),
    closedBy: initial?.closedBy ?? null,
    notes: optionalTextOf(values.notes),
    createdAt: initial?.createdAt ?? now,
    updatedAt: now,
  };
}
