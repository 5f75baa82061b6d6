import type { AuditLog } from "@/entities/audit-log";
import { TYPE_LABEL, type Incident, type IncidentStatus, type Severity } from "@/entities/incident";
import type { StockStatus, StockWithRefs } from "@/entities/ingredient-stock";
import type { Ingredient } from "@/entities/ingredient";
import type { Photo } from "@/entities/photo";
import type { BatchIngredientUsage } from "@/entities/production-batch";
import { holdingMinutesLeft } from "@/entities/production-batch";
import { passesHotBox } from "@/entities/distribution";
import { formatDateShort, formatTime } from "@/shared/lib/format";
import type { PillTone } from "@/shared/ui";

export const SEVERITY_LABEL: Record<Severity, string> = {
  LOW: "Ringan",
  MEDIUM: "Sedang",
  HIGH: "Berat",
  CRITICAL: "Kritis",
};

export const STATUS_LABEL_INC: Record<IncidentStatus, string> = {
  OPEN: "Terbuka",
  INVESTIGATING: "Investigasi",
  RESOLVED: "Selesai",
  CLOSED: "Ditutup",
};

export const STATUS_TONE_INC: Record<IncidentStatus, PillTone> = {
  OPEN: "red",
  INVESTIGATING: "amber",
  RESOLVED: "green",
  CLOSED: "gray",
};

/** HIGH and CRITICAL must be reported to BGN and are drawn red. */
export const isSerious = (severity: Severity) => severity === "HIGH" || severity === "CRITICAL";

/** The picker's alert mark. */
export const markTone = (severity: Severity): "red" | "amber" | "gray" =>
  isSerious(severity) ? "red" : severity === "MEDIUM" ? "amber" : "gray";

export const PICKER_SIZE = 12;
export const TIMELINE_SIZE = 14;
export const AUDIT_WINDOW = 500;
export const PHOTO_SIZE = 9;
const DESCRIPTION_MAX = 90;

/** What the search keys and the incident name; links are never inferred along the chain. */
export interface TraceKeys {
  incident: Incident | null;
  batchId: string | null;
  distributionId: string | null;
  schoolId: string | null;
}

export function resolveTrace(
  incidents: readonly Incident[],
  search: { incidentId?: string; batchId?: string },
): TraceKeys {
  const incident = (search.incidentId && incidents.find((i) => i.id === search.incidentId)) || null;
  return {
    incident,
    batchId: incident?.relatedBatchId || search.batchId || null,
    distributionId: incident?.relatedDistributionId ?? null,
    schoolId: incident?.affectedSchoolId ?? null,
  };
}

/** The trace shows once an incident or a stored batch is found; otherwise the picker. */
export const showsTrace = (incident: Incident | null, batchFound: boolean) => incident !== null || batchFound;

export function cutDescription(text: string): string {
  return text.length > DESCRIPTION_MAX ? `${text.slice(0, DESCRIPTION_MAX)}…` : text;
}

const dateTime = (d: Date) => `${formatDateShort(d)} · ${formatTime(d)}`;

export function pickerSubtitle(incidents: readonly Incident[]): string {
  const open = incidents.filter((i) => i.status === "OPEN" || i.status === "INVESTIGATING").length;
  return `${incidents.length} insiden terdata · ${open} masih terbuka`;
}

export interface PickerLine {
  incident: Incident;
  summary: string;
  when: string;
}

/** The newest incidents (the list is newest first) with their two text lines. */
export function pickerLines(incidents: readonly Incident[]): PickerLine[] {
  return incidents.slice(0, PICKER_SIZE).map((incident) => ({
    incident,
    summary: `${TYPE_LABEL[incident.type] ?? incident.type}: ${cutDescription(incident.description)}`,
    when:
      dateTime(incident.reportedAt) +
      ((incident.affectedStudentCount ?? 0) > 0 ? ` · ${incident.affectedStudentCount} siswa` : ""),
  }));
}

export function traceTitle(incident: Incident | null, batchNumber: string | undefined): string {
  return `Telusur ${incident ? incident.incidentNumber : (batchNumber ?? "")}`;
}

export function traceSubtitle(
  incident: Incident | null,
  schoolName: string | undefined,
  recipeName: string | undefined,
): string {
  if (!incident) return `Telusur backward dari batch produksi${recipeName ? ` · ${recipeName}` : ""}`;
  return [
    TYPE_LABEL[incident.type] ?? incident.type,
    SEVERITY_LABEL[incident.severity],
    schoolName ?? "Sekolah tidak ditentukan",
    dateTime(incident.reportedAt),
  ].join(" · ");
}

/** "—" without a deadline, "Lewat <m>m" once past, else "<h>j <m>m" (whole minutes, floored). */
export function holdingLabel(deadline: Date | null, now: Date): { text: string; tone: "red" | "amber" | null } {
  const left = holdingMinutesLeft(deadline, now);
  if (left === null) return { text: "—", tone: null };
  if (left < 0) return { text: `Lewat ${-left}m`, tone: "red" };
  return { text: `${Math.floor(left / 60)}j ${left % 60}m`, tone: left < 30 ? "amber" : null };
}

/** The arrival temperature: "—" when none or 0; "✓" at or above the hot-box minimum, "⚠" below. */
export function arrivalTemperature(t: number | null): { text: string; mark: "✓" | "⚠" | null } {
  if (t === null || t === 0) return { text: "—", mark: null };
  return { text: `${t}°C`, mark: passesHotBox(t) ? "✓" : "⚠" };
}

/** The audit entries of the chain's incident, batch and delivery (newest first), at most 14. */
export function timelineOf(entries: readonly AuditLog[], ids: readonly (string | null | undefined)[]): AuditLog[] {
  const wanted = new Set(ids.filter((id): id is string => !!id));
  if (wanted.size === 0) return [];
  const out: AuditLog[] = [];
  for (const e of entries) {
    if (e.entityId !== null && wanted.has(e.entityId)) {
      out.push(e);
      if (out.length === TIMELINE_SIZE) break;
    }
  }
  return out;
}

export const timelineDot = (action: string): "red" | "blue" | "amber" =>
  action === "DELETE" ? "red" : action === "CREATE" ? "blue" : "amber";

/** The incident's photos, then the batch's, then the delivery's (each already newest first). */
export function photoOrder(
  incident: readonly Photo[] | undefined,
  batch: readonly Photo[] | undefined,
  delivery: readonly Photo[] | undefined,
): Photo[] {
  return [...(incident ?? []), ...(batch ?? []), ...(delivery ?? [])];
}

export interface IngredientLine {
  usage: BatchIngredientUsage;
  ingredientName: string;
  /** The lot's supplier number, absent when the lot is not stored. */
  lotNumber: string | null;
  supplierName: string | null;
  isLocalUMKM: boolean;
  receivedAt: Date | null;
  /** null when the lot is not stored. */
  qcPassed: boolean | null;
  status: StockStatus | null;
}

export function ingredientLines(
  usages: readonly BatchIngredientUsage[],
  lots: readonly StockWithRefs[],
  ingredients: readonly Ingredient[],
): IngredientLine[] {
  const lotById = new Map(lots.map((l) => [l.stock.id, l]));
  const nameById = new Map(ingredients.map((i) => [i.id, i.name]));
  return usages.map((usage) => {
    const lot = lotById.get(usage.stockId);
    return {
      usage,
      ingredientName: nameById.get(usage.ingredientId) ?? usage.ingredientId,
      lotNumber: lot?.stock.batchNumber ?? null,
      supplierName: lot?.supplier?.name ?? null,
      isLocalUMKM: lot?.supplier?.isLocalUMKM ?? false,
      receivedAt: lot?.stock.receivedAt ?? null,
      qcPassed: lot ? lot.stock.qualityCheckPassed : null,
      status: lot?.stock.status ?? null,
    };
  });
}

/** A lot can be recalled from its card unless it is recalled already or has no number. */
export const canRecallLine = (line: IngredientLine) =>
  line.lotNumber !== null && line.lotNumber !== "" && line.status !== "RECALLED";

export function recallReason(incident: Incident | null, lotNumber: string): string {
  return incident
    ? `Recall karena insiden ${incident.incidentNumber} (${TYPE_LABEL[incident.type] ?? incident.type})`
    : `Recall manual batch ${lotNumber}`;
}

/** Escalation is offered for a serious incident not yet reported. */
export const canEscalate = (incident: Incident | null) =>
  !!incident && isSerious(incident.severity) && !incident.reportSubmittedToBgn;

/** The incident as escalated: reported (first time kept), OPEN moves to INVESTIGATING, the rest as stored. */
export function escalatedIncident(incident: Incident, now: Date): Incident {
  return {
    ...incident,
    reportSubmittedToBgn: true,
    reportSubmittedAt: incident.reportSubmittedAt ?? now,
    status: incident.status === "OPEN" ? "INVESTIGATING" : incident.status,
    updatedAt: now,
  };
}
