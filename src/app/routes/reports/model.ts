import { format } from "date-fns";
import { id as localeId } from "date-fns/locale";
import type { DailyMenuWithRecipe } from "@/entities/daily-menu";
import {
  meetsDeliveryShare,
  passesHotBox,
  type Distribution,
  type DistributionWithSchool,
} from "@/entities/distribution";
import type { Incident } from "@/entities/incident";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { Photo } from "@/entities/photo";
import { isHoldingViolation, type ProductionBatch } from "@/entities/production-batch";
import type { QcLog } from "@/entities/qc-log";
import { parseTags } from "@/entities/recipe";
import { isSampleOnTime, type SampleBank } from "@/entities/sample-bank";
import type { School } from "@/entities/sekolah";
import type { Sppg } from "@/entities/sppg";
import { isCashless, type Transaction } from "@/entities/transaction";
import type {
  DailyReportInput,
  IncidentReportInput,
  MonthlyReportInput,
  WeeklyReportInput,
} from "@/features/pdf-export";
import { COMPLIANCE, PROTEIN_PATTERNS, type ComplianceCheck } from "@/shared/constants";
import { formatDateLong, formatDateShort } from "@/shared/lib/format";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";

const HOUR_MS = 3_600_000;
const DAY_MS = 24 * HOUR_MS;

/** The records the checks read; lists not loaded yet count as empty. */
export interface ComplianceRecords {
  samples: readonly SampleBank[];
  batches: readonly ProductionBatch[];
  distributions: readonly Distribution[];
  stocks: readonly StockWithRefs[];
  transactions: readonly Transaction[];
  qcLogs: readonly QcLog[];
  photos: readonly Photo[];
  menus: readonly DailyMenuWithRecipe[];
  incidents: readonly Incident[];
}

/** The screen's reference moments, all taken from the one `now` of its opening. */
export interface Moments {
  now: Date;
  today: Date;
  weekAgo: number;
  twoWeeksAgo: number;
  monthStart: number;
}

export function momentsOf(now: Date): Moments {
  const today = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  return {
    now,
    today,
    weekAgo: now.getTime() - 7 * DAY_MS,
    twoWeeksAgo: now.getTime() - 14 * DAY_MS,
    monthStart: new Date(now.getFullYear(), now.getMonth(), 1).getTime(),
  };
}

const since = (date: Date | null | undefined, from: number) => !!date && date.getTime() >= from;

function sampleCheck(samples: readonly SampleBank[], m: Moments): ComplianceCheck {
  let stored = 0;
  let onTime = 0;
  const hold = COMPLIANCE.SAMPLE_HOLD_HOURS - 0.1;
  for (const s of samples) {
    if (s.status !== "STORED") continue;
    stored++;
    if (isSampleOnTime(s, m.now, hold)) onTime++;
  }
  return {
    item: `Bank sampel ≥${COMPLIANCE.SAMPLE_HOLD_HOURS} jam`,
    ok: onTime === stored,
    detail: stored === 0 ? "Belum ada sampel aktif" : `${onTime}/${stored} sampel aktif tepat waktu`,
  };
}

function holdingCheck(batches: readonly ProductionBatch[], m: Moments): ComplianceCheck {
  let recent = 0;
  let violations = 0;
  for (const b of batches) {
    if (!since(b.scheduledStartAt, m.weekAgo)) continue;
    recent++;
    if (isHoldingViolation(b, m.now)) violations++;
  }
  return {
    item: `Holding time ≤${COMPLIANCE.HOLDING_HOURS_MAX} jam`,
    ok: violations === 0,
    detail:
      violations > 0
        ? `${violations} batch lewat deadline`
        : `0 pelanggaran ${recent > 0 ? `${recent} batch 7 hari terakhir` : "minggu ini"}`,
  };
}

function hotBoxCheck(distributions: readonly Distribution[]): ComplianceCheck {
  let measured = 0;
  let passing = 0;
  let sum = 0;
  for (const d of distributions) {
    if (d.status !== "DELIVERED" && d.status !== "CONFIRMED") continue;
    const t = d.temperatureAtArrival;
    if (t === null || t === undefined) continue;
    measured++;
    sum += t;
    if (passesHotBox(t)) passing++;
  }
  return {
    item: `Suhu hot box ≥${COMPLIANCE.HOT_BOX_TEMP_MIN}°C saat sampai`,
    ok: meetsDeliveryShare(passing, measured),
    detail:
      measured === 0
        ? "Belum ada pengiriman tercatat"
        : `Avg ${toFixedHalfUp(sum / measured, 1)}°C · ${passing}/${measured} pengiriman`,
  };
}

function umkmCheck(stocks: readonly StockWithRefs[], m: Moments): ComplianceCheck {
  let lots = 0;
  let total = 0;
  let local = 0;
  for (const { stock, supplier } of stocks) {
    if (stock.receivedAt.getTime() < m.monthStart) continue;
    lots++;
    const cost = stock.totalCost ?? 0;
    total += cost;
    if (supplier?.isLocalUMKM) local += cost;
  }
  const ratio = total === 0 ? 0 : (local / total) * 100;
  return {
    item: `UMKM lokal ≥${COMPLIANCE.UMKM_RATIO_MIN}%`,
    ok: total === 0 || ratio >= COMPLIANCE.UMKM_RATIO_MIN,
    detail: total === 0 ? "Belum ada pembelian bulan ini" : `${roundHalfUp(ratio)}% bulan berjalan (${lots} batch)`,
  };
}

function cashlessCheck(transactions: readonly Transaction[], m: Moments): ComplianceCheck {
  let expenses = 0;
  let cashless = 0;
  for (const t of transactions) {
    if (t.type !== "EXPENSE" || t.date.getTime() < m.monthStart) continue;
    expenses++;
    if (isCashless(t.paymentMethod)) cashless++;
  }
  const ratio = expenses === 0 ? 0 : (cashless / expenses) * 100;
  return {
    item: `Cashless ≥${COMPLIANCE.CASHLESS_RATIO_MIN}%`,
    ok: expenses === 0 || ratio >= COMPLIANCE.CASHLESS_RATIO_MIN,
    detail:
      expenses === 0
        ? "Belum ada transaksi bulan ini"
        : `${roundHalfUp(ratio)}% bulan berjalan (${cashless}/${expenses} transaksi)`,
  };
}

function qcCheck(qcLogs: readonly QcLog[], m: Moments): ComplianceCheck {
  const days = new Set<number>();
  let logs = 0;
  for (const l of qcLogs) {
    if (!since(l.performedAt, m.weekAgo)) continue;
    logs++;
    const d = l.performedAt;
    days.add(d.getFullYear() * 10_000 + d.getMonth() * 100 + d.getDate());
  }
  return {
    item: "QC harian terdokumentasi",
    ok: days.size >= 7,
    detail: `${days.size}/7 hari · ${logs} checklist tercatat`,
  };
}

function photoCheck(distributions: readonly Distribution[], photos: readonly Photo[], m: Moments): ComplianceCheck {
  const from = m.today.getTime();
  const named = new Set<string>();
  for (const p of photos) {
    if (p.sourceModule === "DISTRIBUTION" && p.sourceEntityId && p.uploadedAt.getTime() >= from) {
      named.add(p.sourceEntityId);
    }
  }
  let total = 0;
  let documented = 0;
  for (const d of distributions) {
    if (!since(d.scheduledArrival, from)) continue;
    total++;
    if (named.has(d.id)) documented++;
  }
  return {
    item: "Foto bukti distribusi",
    ok: meetsDeliveryShare(documented, total),
    detail: total === 0 ? "Belum ada distribusi hari ini" : `${documented}/${total} distribusi terdokumentasi hari ini`,
  };
}

function akgCheck(menus: readonly DailyMenuWithRecipe[], m: Moments): ComplianceCheck {
  let total = 0;
  let passing = 0;
  for (const { menu, recipe } of menus) {
    if (menu.date.getTime() < m.weekAgo) continue;
    total++;
    if ((recipe?.akgPercentage ?? 0) >= COMPLIANCE.AKG_MIN) passing++;
  }
  return {
    item: `AKG menu ≥${COMPLIANCE.AKG_MIN}%`,
    ok: passing === total,
    detail: total === 0 ? "Belum ada menu minggu ini" : `${passing}/${total} menu minggu ini lulus`,
  };
}

/** The protein kinds (indexes into `PROTEIN_PATTERNS`) a text names. */
export function proteinKindsOf(text: string): number[] {
  const lower = text.toLowerCase();
  const kinds: number[] = [];
  PROTEIN_PATTERNS.forEach((family, kind) => {
    if (family.some((word) => lower.includes(word))) kinds.push(kind);
  });
  return kinds;
}

function proteinCheck(menus: readonly DailyMenuWithRecipe[], m: Moments): ComplianceCheck {
  const kinds = new Set<number>();
  let total = 0;
  for (const { menu, recipe } of menus) {
    if (menu.date.getTime() < m.twoWeeksAgo) continue;
    total++;
    if (!recipe) continue;
    const text = `${recipe.name} ${recipe.cuisine ?? ""} ${parseTags(recipe.tags).join(" ")}`;
    for (const k of proteinKindsOf(text)) kinds.add(k);
  }
  return {
    item: "Variasi protein ≥5 jenis/2-mgg",
    ok: kinds.size >= COMPLIANCE.PROTEIN_VARIETY_MIN,
    detail: `${kinds.size} jenis dalam 14 hari (${total} menu)`,
  };
}

/** Not closed, not reported to the agency, and reported longer than the SLA before now. */
export function isIncidentLate(incident: Incident, now: Date): boolean {
  return (
    incident.status !== "CLOSED" &&
    !incident.reportSubmittedToBgn &&
    now.getTime() - incident.reportedAt.getTime() > COMPLIANCE.INCIDENT_REPORT_SLA_HOURS * HOUR_MS
  );
}

const isSerious = (i: Pick<Incident, "severity">) => i.severity === "HIGH" || i.severity === "CRITICAL";

function incidentCheck(incidents: readonly Incident[], m: Moments): ComplianceCheck {
  let serious = 0;
  let late = 0;
  for (const i of incidents) {
    if (!isSerious(i) || i.reportedAt.getTime() < m.weekAgo) continue;
    serious++;
    if (isIncidentLate(i, m.now)) late++;
  }
  return {
    item: `Insiden HIGH/CRITICAL didokumentasi <${COMPLIANCE.INCIDENT_REPORT_SLA_HOURS}j`,
    ok: late === 0,
    detail:
      serious === 0
        ? "0 insiden HIGH/CRITICAL dalam 7 hari"
        : late === 0
          ? `${serious} terdokumentasi tepat waktu`
          : `${late} aktif lewat SLA · perlu lapor BGN`,
  };
}

/** The ten compliance checks, in the checklist's order, against the screen's frozen `now`. */
export function complianceChecks(records: ComplianceRecords, now: Date): ComplianceCheck[] {
  const m = momentsOf(now);
  return [
    sampleCheck(records.samples, m),
    holdingCheck(records.batches, m),
    hotBoxCheck(records.distributions),
    umkmCheck(records.stocks, m),
    cashlessCheck(records.transactions, m),
    qcCheck(records.qcLogs, m),
    photoCheck(records.distributions, records.photos, m),
    akgCheck(records.menus, m),
    proteinCheck(records.menus, m),
    incidentCheck(records.incidents, m),
  ];
}

export function complianceSummary(checks: readonly ComplianceCheck[]) {
  const passing = checks.filter((c) => c.ok).length;
  return { passing, total: checks.length, failing: checks.length - passing, allOk: passing === checks.length };
}

// ---- the reports ----

export type ReportKind = "harian" | "mingguan" | "bulanan" | "insiden";

export const REPORT_LABEL: Record<ReportKind, string> = {
  harian: "Harian",
  mingguan: "Mingguan",
  bulanan: "Bulanan",
  insiden: "Insiden",
};

/** This week's Monday at local midnight and its Sunday at 23:59:59.999 (a Sunday ends its week). */
export function weekBounds(now: Date): { start: Date; end: Date } {
  const weekday = now.getDay();
  const start = new Date(now.getFullYear(), now.getMonth(), now.getDate() + (weekday === 0 ? -6 : 1 - weekday));
  const end = new Date(start.getFullYear(), start.getMonth(), start.getDate() + 6, 23, 59, 59, 999);
  return { start, end };
}

/** Local midnight of the day and of the next day. */
export function dayWindow(now: Date): { start: number; end: number } {
  const start = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  const end = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1);
  return { start: start.getTime(), end: end.getTime() };
}

/** Whether an instant lies in [start, end). */
export const inWindow = (date: Date | null | undefined, w: { start: number; end: number }) =>
  !!date && date.getTime() >= w.start && date.getTime() < w.end;

export const isActiveIncident = (i: Pick<Incident, "status">) => i.status !== "CLOSED";

/**
 * The consolidated incident report's pages: the serious incidents not closed, else every
 * incident not closed, in the given (list) order.
 */
export function incidentSelection(incidents: readonly Incident[]): { list: Incident[]; label: string } {
  const active = incidents.filter(isActiveIncident);
  const serious = active.filter(isSerious);
  if (serious.length > 0) return { list: serious, label: `${serious.length} Insiden HIGH/CRITICAL aktif` };
  return { list: active, label: `${active.length} Insiden aktif` };
}

export interface ManifestRow {
  kind: ReportKind;
  period: string;
  includes: string[];
  ready: boolean;
}

/** The four rows of the report manifest; only the incident row can lack data. */
export function manifestRows(now: Date, incidents: readonly Incident[]): ManifestRow[] {
  const active = incidents.filter(isActiveIncident).length;
  return [
    {
      kind: "harian",
      period: formatDateLong(now),
      includes: ["Operasional", "QC", "Distribusi", "Sample"],
      ready: true,
    },
    {
      kind: "mingguan",
      period: `${formatDateShort(now.getTime() - 7 * DAY_MS)} – ${formatDateShort(now)}`,
      includes: ["Compliance", "Gizi", "Keuangan", "UMKM"],
      ready: true,
    },
    {
      kind: "bulanan",
      period: format(now, "MMMM yyyy", { locale: localeId }),
      includes: ["Lengkap", "Audit-ready"],
      ready: true,
    },
    {
      kind: "insiden",
      period: active === 0 ? "Tidak ada insiden aktif" : `${active} insiden aktif`,
      includes: ["Telusur", "Investigasi", "Tindakan"],
      ready: active > 0,
    },
  ];
}

// ---- the generators' inputs ----

/** Everything the four reports read. */
export interface ReportRecords {
  profile: Sppg | null;
  batches: ProductionBatch[];
  distributions: DistributionWithSchool[];
  qcLogs: QcLog[];
  samples: SampleBank[];
  menus: DailyMenuWithRecipe[];
  incidents: Incident[];
  stocks: StockWithRefs[];
  transactions: Transaction[];
  schools: School[];
}

const periodRecords = (r: ReportRecords) => ({
  profile: r.profile,
  batches: r.batches,
  distributions: r.distributions,
  qcLogs: r.qcLogs,
  samples: r.samples,
  menus: r.menus,
  incidents: r.incidents,
  stocks: r.stocks,
  transactions: r.transactions,
  signedBy: r.profile?.kepalaName ?? null,
});

/** Today's batches, deliveries and QC logs (local midnight to the next). */
export function dailyReportInput(r: ReportRecords, now: Date): DailyReportInput {
  const day = dayWindow(now);
  return {
    date: new Date(day.start),
    profile: r.profile,
    batches: r.batches.filter((b) => inWindow(b.scheduledStartAt, day)),
    distributions: r.distributions.filter((e) => inWindow(e.distribution.scheduledArrival, day)),
    qcLogs: r.qcLogs.filter((l) => inWindow(l.performedAt, day)),
    signedBy: r.profile?.kepalaName ?? null,
  };
}

export function weeklyReportInput(r: ReportRecords, now: Date): WeeklyReportInput {
  const { start, end } = weekBounds(now);
  return { ...periodRecords(r), periodStart: start, periodEnd: end };
}

export function monthlyReportInput(r: ReportRecords, now: Date): MonthlyReportInput {
  return { ...periodRecords(r), month: new Date(dayWindow(now).start) };
}

/** The consolidated incident report, or null when no incident is active. */
export function incidentReportInput(r: ReportRecords): IncidentReportInput | null {
  const { list, label } = incidentSelection(r.incidents);
  if (list.length === 0) return null;
  return {
    incidents: list,
    profile: r.profile,
    schoolsById: new Map(r.schools.map((s) => [s.id, s])),
    batchesById: new Map(r.batches.map((b) => [b.id, b])),
    distributionsById: new Map(r.distributions.map((e) => [e.distribution.id, e.distribution])),
    signedBy: r.profile?.kepalaName ?? null,
    periodLabel: label,
  };
}
