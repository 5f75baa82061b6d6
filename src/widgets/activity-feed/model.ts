import { format } from "date-fns";
import { id as localeId } from "date-fns/locale";
import type { Distribution } from "@/entities/distribution";
import type { Incident } from "@/entities/incident";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { ProductionBatch } from "@/entities/production-batch";
import type { QcLog } from "@/entities/qc-log";
import type { SampleBank } from "@/entities/sample-bank";
import { ROUTES } from "@/shared/constants";
import { toFixedHalfUp } from "@/shared/lib/round";

export type FeedTone = "green" | "brand" | "blue" | "amber" | "red";
export type FeedIcon = "truck" | "package" | "clipboard" | "flask" | "chef" | "alert";

export interface FeedEvent {
  key: string;
  tone: FeedTone;
  icon: FeedIcon;
  lead: string;
  bold: string;
  detail: string;
  at: Date;
  to: string;
}

export interface FeedRecords {
  distributions: readonly Distribution[];
  stocks: readonly StockWithRefs[];
  qcLogs: readonly QcLog[];
  samples: readonly SampleBank[];
  batches: readonly ProductionBatch[];
  incidents: readonly Incident[];
}

export const FEED_SIZE = 6;

const temp = (t: number | null | undefined) => (typeof t === "number" && t !== 0 ? toFixedHalfUp(t, 1) : null);
const cut = (text: string, max: number) => (text.length > max ? `${text.slice(0, max)}…` : text);

/** Every event in collection order. */
export function collectEvents(r: FeedRecords): FeedEvent[] {
  const out: FeedEvent[] = [];
  for (const d of r.distributions) {
    if (d.status !== "CONFIRMED" || !d.actualArrival) continue;
    const t = temp(d.temperatureAtArrival);
    out.push({
      key: `dist-${d.id}`,
      tone: "green",
      icon: "truck",
      lead: "Konfirmasi distribusi diterima",
      bold: d.distributionNumber,
      detail: `${d.portionsSent} porsi${t ? ` · suhu ${t}°C` : ""}`,
      at: d.actualArrival,
      to: ROUTES.distribution,
    });
  }
  for (const { stock, ingredient, supplier } of r.stocks) {
    if (!stock.qualityCheckPassed) continue;
    out.push({
      key: `stock-${stock.id}`,
      tone: "blue",
      icon: "package",
      lead: "Stok masuk",
      bold: [ingredient?.name ?? "—", stock.initialQuantity, stock.unit].join(" "),
      detail: `${supplier?.name ?? "—"} · QC ✓`,
      at: stock.receivedAt,
      to: ROUTES.inventory,
    });
  }
  for (const q of r.qcLogs) {
    out.push({
      key: `qc-${q.id}`,
      tone: q.overallPassed ? "green" : "red",
      icon: "clipboard",
      lead: "QC",
      bold: q.overallPassed
        ? `Lulus ${q.itemsPassed}/${q.itemsTotal} item`
        : `Gagal ${q.itemsFailed}/${q.itemsTotal} item`,
      detail: `Ditandatangani ${q.signedByName}`,
      at: q.performedAt,
      to: ROUTES.qcDaily,
    });
  }
  for (const s of r.samples) {
    out.push({
      key: `sample-${s.id}`,
      tone: "amber",
      icon: "flask",
      lead: "Sample bank disimpan",
      bold: s.sampleNumber,
      detail: `${s.storageLocation || "Chiller"} · Exp ${format(s.expiresAt, "d MMM HH:mm", { locale: localeId })}`,
      at: s.storedAt,
      to: ROUTES.sampleBank,
    });
  }
  for (const b of r.batches) {
    if (b.status !== "COMPLETED" || !b.actualCompletedAt) continue;
    const t = temp(b.finalTemperature);
    out.push({
      key: `batch-${b.id}`,
      tone: "brand",
      icon: "chef",
      lead: "Batch produksi selesai",
      bold: b.batchNumber,
      detail: `${b.actualPortions ?? b.plannedPortions} porsi${t ? ` · suhu inti ${t}°C` : ""}`,
      at: b.actualCompletedAt,
      to: ROUTES.production,
    });
  }
  for (const i of r.incidents) {
    out.push({
      key: `incident-${i.id}`,
      tone: "red",
      icon: "alert",
      lead: `Insiden ${i.severity}:`,
      bold: i.incidentNumber,
      detail: cut(i.description, 60),
      at: i.reportedAt,
      to: ROUTES.traceability,
    });
  }
  for (const d of r.distributions) {
    if (d.status !== "ISSUE") continue;
    out.push({
      key: `issue-${d.id}`,
      tone: "red",
      icon: "alert",
      lead: "Distribusi bermasalah",
      bold: d.distributionNumber,
      detail: d.issueDescription || "Cek detail",
      at: d.actualArrival ?? d.updatedAt,
      to: ROUTES.distribution,
    });
  }
  return out;
}

/** The newest six; equal times keep the collection order. */
export function latestEvents(r: FeedRecords, size = FEED_SIZE): FeedEvent[] {
  return collectEvents(r)
    .map((e, i) => ({ e, i }))
    .sort((a, b) => b.e.at.getTime() - a.e.at.getTime() || a.i - b.i)
    .slice(0, size)
    .map(({ e }) => e);
}
