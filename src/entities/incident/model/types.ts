import type { NewRecord } from "@/shared/lib/record-repository";

export const INCIDENT_TYPES = [
  "KERACUNAN",
  "KONTAMINASI",
  "KELUHAN_RASA",
  "KELUHAN_BAU",
  "KEMASAN_RUSAK",
  "KETERLAMBATAN",
  "LAINNYA",
] as const;
export type IncidentType = (typeof INCIDENT_TYPES)[number];

export const SEVERITIES = ["LOW", "MEDIUM", "HIGH", "CRITICAL"] as const;
export type Severity = (typeof SEVERITIES)[number];

export const INCIDENT_STATUSES = ["OPEN", "INVESTIGATING", "RESOLVED", "CLOSED"] as const;
export type IncidentStatus = (typeof INCIDENT_STATUSES)[number];

/** A food-safety incident report. */
export interface Incident {
  id: string;
  incidentNumber: string;
  reportedAt: Date;
  reportedBy: string | null;
  type: IncidentType;
  severity: Severity;
  affectedSchoolId: string | null;
  affectedStudentCount: number | null;
  relatedDistributionId: string | null;
  relatedBatchId: string | null;
  description: string;
  symptoms: string | null;
  rootCauseAnalysis: string | null;
  correctiveAction: string | null;
  preventiveAction: string | null;
  status: IncidentStatus;
  closedAt: Date | null;
  closedBy: string | null;
  /** The report has gone to the national nutrition agency. */
  reportSubmittedToBgn: boolean;
  reportSubmittedAt: Date | null;
  notes: string | null;
  createdAt: Date;
  updatedAt: Date;
}

/** `createdAt` keeps the given value (else now); `updatedAt` is set to now; OPEN and not submitted unless given. */
export type NewIncident = NewRecord<Incident, "status" | "reportSubmittedToBgn">;
