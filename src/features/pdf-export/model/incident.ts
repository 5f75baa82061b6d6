import type { Incident, IncidentStatus, Severity } from "@/entities/incident";
import { TYPE_LABEL } from "@/entities/incident";
import type { School } from "@/entities/sekolah";
import type { ProductionBatch } from "@/entities/production-batch";
import type { Distribution } from "@/entities/distribution";
import type { Sppg } from "@/entities/sppg";
import { DASH, fileCode, fileDateStamp, fmtDateLong, fmtTime } from "../lib/format";

export interface IncidentReportInput {
  /** One page each, in this order. */
  incidents: Incident[];
  profile?: Sppg | null;
  schoolsById: ReadonlyMap<string, Pick<School, "name">>;
  batchesById: ReadonlyMap<string, Pick<ProductionBatch, "batchNumber">>;
  distributionsById: ReadonlyMap<string, Pick<Distribution, "distributionNumber">>;
  signedBy?: string | null;
  periodLabel: string;
}

export const NO_INCIDENTS = "Tidak ada insiden untuk di-generate. Semua insiden sudah closed.";

export const STATUS_LABEL: Record<IncidentStatus, string> = {
  OPEN: "Terbuka",
  INVESTIGATING: "Sedang Investigasi",
  RESOLVED: "Selesai",
  CLOSED: "Tertutup",
};

export const SEVERITY_COLOR: Record<Severity, [number, number, number]> = {
  CRITICAL: [220, 38, 38],
  HIGH: [217, 119, 6],
  MEDIUM: [202, 138, 4],
  LOW: [120, 113, 108],
};

const SEVERITIES: Severity[] = ["LOW", "MEDIUM", "HIGH", "CRITICAL"];
const STATUSES: IncidentStatus[] = ["OPEN", "INVESTIGATING", "RESOLVED", "CLOSED"];

const dateTime = (d: Date) => `${fmtDateLong(d)} ${fmtTime(d)}`;

export function incidentSummaryRows(incidents: readonly Incident[]): [string, string][] {
  const count = <K extends keyof Incident>(key: K, value: Incident[K]) =>
    incidents.filter((i) => i[key] === value).length;
  return [
    ["Total Insiden", `${incidents.length} insiden`],
    ["Severity", SEVERITIES.map((s) => `${s} ${count("severity", s)}`).join(" · ")],
    ["Status", STATUSES.map((s) => `${s} ${count("status", s)}`).join(" · ")],
    ["Total Siswa Terdampak", `${incidents.reduce((s, i) => s + (i.affectedStudentCount ?? 0), 0)} siswa`],
    ["Dilapor BGN", `${incidents.filter((i) => i.reportSubmittedToBgn).length}/${incidents.length} insiden`],
  ];
}

export interface IncidentPage {
  severity: Severity;
  color: [number, number, number];
  number: string;
  statusLabel: string;
  details: [string, string][];
  description: string;
  symptoms: string | null;
  /** Present investigation texts, in order; empty when none was written. */
  investigation: [string, string][];
  notes: string | null;
}

export function incidentPage(i: Incident, input: IncidentReportInput): IncidentPage {
  const ref = <T>(id: string | null, map: ReadonlyMap<string, T>, pick: (v: T) => string) => {
    const found = id ? map.get(id) : undefined;
    return found ? pick(found) : DASH;
  };
  let bgn = "BELUM";
  if (i.reportSubmittedToBgn) {
    bgn = `YA (${i.reportSubmittedAt ? fmtDateLong(i.reportSubmittedAt) : "tanggal tidak tercatat"})`;
  }
  let closed = DASH;
  if (i.closedAt) closed = dateTime(i.closedAt) + (i.closedBy ? ` oleh ${i.closedBy}` : "");
  const investigation: [string, string][] = [];
  if (i.rootCauseAnalysis) investigation.push(["Analisis Akar Masalah", i.rootCauseAnalysis]);
  if (i.correctiveAction) investigation.push(["Tindakan Korektif", i.correctiveAction]);
  if (i.preventiveAction) investigation.push(["Tindakan Preventif", i.preventiveAction]);
  return {
    severity: i.severity,
    color: SEVERITY_COLOR[i.severity],
    number: i.incidentNumber,
    statusLabel: STATUS_LABEL[i.status],
    details: [
      ["Tipe Insiden", TYPE_LABEL[i.type] ?? i.type],
      ["Tanggal Lapor", dateTime(i.reportedAt)],
      ["Dilaporkan oleh", i.reportedBy || DASH],
      ["Sekolah Terdampak", ref(i.affectedSchoolId, input.schoolsById, (s) => s.name)],
      ["Siswa Terdampak", i.affectedStudentCount ? `${i.affectedStudentCount} siswa` : DASH],
      ["Batch Terkait", ref(i.relatedBatchId, input.batchesById, (b) => b.batchNumber)],
      ["Distribusi Terkait", ref(i.relatedDistributionId, input.distributionsById, (d) => d.distributionNumber)],
      ["Lapor BGN", bgn],
      ["Selesai (Closed)", closed],
    ],
    description: i.description,
    symptoms: i.symptoms || null,
    investigation,
    notes: i.notes || null,
  };
}

export function incidentReportMeta(input: IncidentReportInput, today: Date) {
  const stamp = fileDateStamp(today);
  return {
    title: "LAPORAN INVESTIGASI INSIDEN",
    reportNumber: `RPT-INC-${stamp}`,
    fileName: `Laporan-Insiden-${fileCode(input.profile)}-${stamp}.pdf`,
  };
}
