import { COMPLIANCE } from "@/shared/constants";
import { formatNumber } from "@/shared/lib/format";
import { roundHalfUp } from "@/shared/lib/round";
import { isCashless, type Transaction } from "@/entities/transaction";
import type { Incident, IncidentStatus, Severity } from "@/entities/incident";
import type { ProductionBatch } from "@/entities/production-batch";
import type { SampleBank } from "@/entities/sample-bank";
import type { DailyMenuWithRecipe } from "@/entities/daily-menu";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { QcLog } from "@/entities/qc-log";
import {
  DASH,
  MONTH_NAMES,
  fileCode,
  fileDateStamp,
  fmtDateLong,
  fmtDayMonth,
  fmtMoney,
  fmtPct,
  fmtShare,
  fmtTemp,
  fmtTime,
  fmtWeekdayDayMonth,
  inPeriod,
  localDayKey,
  pad2,
} from "../lib/format";
import type {
  Cell,
  DailyReportInput,
  DistributionEntry,
  MonthlyReportInput,
  NoteBlock,
  PeriodRecords,
  PeriodicReport,
  ReportBlock,
  TableBlock,
  WeeklyReportInput,
} from "./types";

const HOUR_MS = 3_600_000;

// ---- figures shared by the three reports ----

const isDelivered = (e: DistributionEntry) =>
  e.distribution.status === "CONFIRMED" || e.distribution.status === "DELIVERED";

/** Portions received (else sent) over the confirmed or delivered deliveries. */
export function distributedPortions(entries: readonly DistributionEntry[]): number {
  return entries
    .filter(isDelivered)
    .reduce((sum, e) => sum + (e.distribution.portionsReceived ?? e.distribution.portionsSent), 0);
}

/** The daily count: actual portions, or planned ones for a completed batch without a count. */
export function dailyProducedPortions(batches: readonly ProductionBatch[]): number {
  return batches.reduce((sum, b) => sum + (b.actualPortions ?? (b.status === "COMPLETED" ? b.plannedPortions : 0)), 0);
}

/** The period count: actual portions, else planned, whatever the status. */
export function periodProducedPortions(batches: readonly ProductionBatch[]): number {
  return batches.reduce((sum, b) => sum + (b.actualPortions ?? b.plannedPortions), 0);
}

/** "<value>°C OK" at or above the minimum, "… X" below it, "—" when not measured. */
export function tempCheck(value: number | null | undefined, min: number): string {
  if (value === null || value === undefined) return DASH;
  return `${fmtTemp(value)} ${value >= min ? "OK" : "X"}`;
}

export interface PurchaseFigures {
  total: number;
  umkm: number;
}

export function purchaseFigures(stocks: readonly StockWithRefs[]): PurchaseFigures {
  let total = 0;
  let umkm = 0;
  for (const s of stocks) {
    const cost = s.stock.totalCost ?? 0;
    total += cost;
    if (s.supplier?.isLocalUMKM) umkm += cost;
  }
  return { total, umkm };
}

export interface SupplierGroup {
  name: string;
  isLocalUMKM: boolean;
  spend: number;
  lots: number;
}

/** Lots grouped by supplier name; the group's type is its first lot's; highest spend first. */
export function purchasesBySupplier(stocks: readonly StockWithRefs[]): SupplierGroup[] {
  const groups = new Map<string, SupplierGroup>();
  for (const s of stocks) {
    const name = s.supplier?.name ?? "(tanpa supplier)";
    let g = groups.get(name);
    if (!g) {
      g = { name, isLocalUMKM: !!s.supplier?.isLocalUMKM, spend: 0, lots: 0 };
      groups.set(name, g);
    }
    g.spend += s.stock.totalCost ?? 0;
    g.lots += 1;
  }
  return [...groups.values()].sort((a, b) => b.spend - a.spend);
}

/** Distinct local calendar days among the logs. */
export function qcDays(logs: readonly QcLog[]): number {
  return new Set(logs.map((l) => localDayKey(l.performedAt))).size;
}

export type MandateStatus = "COMPLIANT" | "PERLU CEK" | "VIOLATION";

export interface MandateRow {
  mandate: string;
  result: string;
  status: MandateStatus;
}

interface MandateInput {
  periodEnd: Date;
  /** STORED samples the row looks at. */
  storedSamples: readonly SampleBank[];
  batches: readonly ProductionBatch[];
  distributions: readonly DistributionEntry[];
  purchases: PurchaseFigures;
  transactions: readonly Transaction[];
  qcLogs: readonly QcLog[];
  menus: readonly DailyMenuWithRecipe[];
}

const check = (ok: boolean): MandateStatus => (ok ? "COMPLIANT" : "PERLU CEK");

function sampleRow(m: MandateInput): MandateRow {
  const end = m.periodEnd.getTime();
  const minHours = COMPLIANCE.SAMPLE_HOLD_HOURS - 0.1;
  const onTime = m.storedSamples.filter(
    (s) => (end - s.storedAt.getTime()) / HOUR_MS >= minHours || s.expiresAt.getTime() > end,
  ).length;
  const n = m.storedSamples.length;
  return {
    mandate: `Bank Sampel >=${COMPLIANCE.SAMPLE_HOLD_HOURS} jam`,
    result: n === 0 ? "— belum ada sampel" : `${onTime}/${n} aktif tepat waktu`,
    status: check(n === 0 || onTime === n),
  };
}

function holdingRow(m: MandateInput): MandateRow {
  const maxMs = COMPLIANCE.HOLDING_HOURS_MAX * HOUR_MS;
  const violations = m.batches.filter(
    (b) =>
      b.status === "COMPLETED" &&
      b.actualCompletedAt &&
      b.holdingTimeStart &&
      b.actualCompletedAt.getTime() - b.holdingTimeStart.getTime() > maxMs,
  ).length;
  return {
    mandate: `Holding Time <=${COMPLIANCE.HOLDING_HOURS_MAX} jam`,
    result: `${violations} pelanggaran (${m.batches.length} batch)`,
    status: violations === 0 ? "COMPLIANT" : "VIOLATION",
  };
}

function hotBoxRow(m: MandateInput): MandateRow {
  const measured = m.distributions.filter((e) => isDelivered(e) && e.distribution.temperatureAtArrival != null);
  const passing = measured.filter(
    (e) => (e.distribution.temperatureAtArrival as number) >= COMPLIANCE.HOT_BOX_TEMP_MIN,
  ).length;
  return {
    mandate: `Suhu Hot Box >=${COMPLIANCE.HOT_BOX_TEMP_MIN} C`,
    result: measured.length === 0 ? "— belum ada pengiriman" : `${passing}/${measured.length} sekolah lulus`,
    status: check(measured.length === 0 || passing / measured.length >= 0.95),
  };
}

function umkmRow(m: MandateInput, monthly: boolean): MandateRow {
  const { total, umkm } = m.purchases;
  const ratio = total === 0 ? 0 : (umkm * 100) / total;
  let result = "— belum ada pembelian";
  if (total !== 0) result = monthly ? fmtPct(ratio) : `${fmtPct(ratio)} dari total Rp ${formatNumber(total)}`;
  return {
    mandate: `UMKM Lokal >=${COMPLIANCE.UMKM_RATIO_MIN}%`,
    result,
    status: check(total === 0 || ratio >= COMPLIANCE.UMKM_RATIO_MIN),
  };
}

function cashlessRow(m: MandateInput): MandateRow {
  const expenses = m.transactions.filter((t) => t.type === "EXPENSE");
  const cashless = expenses.filter((t) => isCashless(t.paymentMethod)).length;
  const ratio = expenses.length === 0 ? 0 : (cashless * 100) / expenses.length;
  return {
    mandate: `Cashless >=${COMPLIANCE.CASHLESS_RATIO_MIN}%`,
    result: expenses.length === 0 ? "— belum ada transaksi" : `${fmtPct(ratio)} (${cashless}/${expenses.length})`,
    status: check(expenses.length === 0 || ratio >= COMPLIANCE.CASHLESS_RATIO_MIN),
  };
}

function akgRow(m: MandateInput): MandateRow {
  const passing = m.menus.filter((x) => (x.recipe?.akgPercentage ?? 0) >= COMPLIANCE.AKG_MIN).length;
  const n = m.menus.length;
  return {
    mandate: `AKG Menu >=${COMPLIANCE.AKG_MIN}%`,
    result: n === 0 ? "— belum ada menu" : `${passing}/${n} menu lulus`,
    status: check(n === 0 || passing === n),
  };
}

/** The seven mandate rows of the weekly report. */
export function weeklyMandateRows(m: MandateInput): MandateRow[] {
  const days = qcDays(m.qcLogs);
  return [
    sampleRow(m),
    holdingRow(m),
    hotBoxRow(m),
    umkmRow(m, false),
    cashlessRow(m),
    {
      mandate: "QC Harian Terdokumentasi",
      result: `${days}/7 hari · total ${m.qcLogs.length} checklist`,
      status: check(days >= 7),
    },
    akgRow(m),
  ];
}

/** The weekly rows over a month: its own samples, UMKM ratio alone, QC days of the month. */
export function monthlyMandateRows(m: MandateInput, daysInMonth: number): MandateRow[] {
  const rows = weeklyMandateRows(m);
  const days = qcDays(m.qcLogs);
  rows[3] = umkmRow(m, true);
  rows[5] = {
    mandate: "QC Harian Terdokumentasi",
    result: `${days}/${daysInMonth} hari · ${m.qcLogs.length} checklist total`,
    status: check(days >= daysInMonth * 0.9),
  };
  return rows;
}

// ---- period selection ----

export interface PeriodSlice {
  batches: ProductionBatch[];
  distributions: DistributionEntry[];
  qcLogs: QcLog[];
  stocks: StockWithRefs[];
  transactions: Transaction[];
  incidents: Incident[];
  menus: DailyMenuWithRecipe[];
}

/** The records of [start, end], each kind by its own date field. */
export function selectPeriod(r: PeriodRecords, start: Date, end: Date): PeriodSlice {
  return {
    batches: r.batches.filter((b) => inPeriod(b.scheduledStartAt, start, end)),
    distributions: r.distributions.filter((e) => inPeriod(e.distribution.scheduledArrival, start, end)),
    qcLogs: r.qcLogs.filter((l) => inPeriod(l.performedAt, start, end)),
    stocks: r.stocks.filter((s) => inPeriod(s.stock.receivedAt, start, end)),
    transactions: r.transactions.filter((t) => inPeriod(t.date, start, end)),
    incidents: r.incidents.filter((i) => inPeriod(i.reportedAt, start, end)),
    menus: r.menus.filter((m) => inPeriod(m.menu.date, start, end)),
  };
}

/** First day 00:00 to the last day 23:59:59 of the date's month, and its number of days. */
export function monthPeriod(month: Date): { start: Date; end: Date; days: number } {
  const y = month.getFullYear();
  const mo = month.getMonth();
  const days = new Date(y, mo + 1, 0).getDate();
  return { start: new Date(y, mo, 1, 0, 0, 0, 0), end: new Date(y, mo, days, 23, 59, 59, 0), days };
}

// ---- tables ----

function mandateBlock(heading: string, resultHead: string, rows: MandateRow[]): TableBlock {
  return {
    kind: "table",
    heading,
    need: 50,
    head: ["Mandat", resultHead, "Status"],
    body: rows.map((r) => [r.mandate, r.result, r.status]),
    columns: { 0: { width: 70 }, 2: { width: 28, align: "center" } },
  };
}

function menuBlock(menus: readonly DailyMenuWithRecipe[]): TableBlock {
  const orDash = (v: number | null | undefined, text: (n: number) => string) => (v ? text(v) : DASH);
  return {
    kind: "table",
    heading: `Menu Mingguan & AKG (${menus.length})`,
    need: 50,
    head: ["Tanggal", "Resep", "Porsi", "Kalori", "Protein", "AKG %", "Biaya/Porsi"],
    body: menus.map(({ menu, recipe }) => [
      fmtWeekdayDayMonth(menu.date),
      recipe?.name ?? DASH,
      menu.plannedPortions,
      orDash(recipe?.caloriesPerPortion, (n) => String(roundHalfUp(n))),
      orDash(recipe?.proteinPerPortion, (n) => `${roundHalfUp(n, 1).toFixed(1)}g`),
      orDash(recipe?.akgPercentage, (n) => `${roundHalfUp(n)}% ${recipe?.meetsAKG === true ? "OK" : "X"}`),
      orDash(recipe?.costPerPortion, fmtMoney),
    ]),
  };
}

function supplierBlock(stocks: readonly StockWithRefs[], total: number): TableBlock {
  const groups = purchasesBySupplier(stocks);
  return {
    kind: "table",
    heading: `Pembelian per Supplier (${groups.length})`,
    need: 50,
    head: ["Supplier", "Tipe", "Batch", "Total Pembelian", "% dari Total"],
    body: groups.map((g) => [
      g.name,
      g.isLocalUMKM ? "UMKM Lokal" : "Distributor",
      g.lots,
      fmtMoney(g.spend),
      total === 0 ? DASH : fmtShare(g.spend, total),
    ]),
  };
}

const INCIDENT_HEAD = ["No.", "Tipe", "Severity", "Status", "Lapor BGN", "Tanggal"];

function incidentRows(incidents: readonly Incident[]): Cell[][] {
  return incidents.map((i) => [
    i.incidentNumber,
    i.type,
    i.severity,
    i.status,
    i.reportSubmittedToBgn ? "YA" : "BELUM",
    fmtDayMonth(i.reportedAt),
  ]);
}

function noIncidents(text: string): NoteBlock {
  return { kind: "note", need: 25, text };
}

function signer(r: { signedBy?: string | null }): string | null {
  return r.signedBy ?? null;
}

// ---- the three reports ----

export function buildDailyReport(input: DailyReportInput): PeriodicReport {
  const { batches, distributions, qcLogs } = input;
  const stamp = fileDateStamp(input.date);
  const completed = batches.filter((b) => b.status === "COMPLETED");
  const meanCost =
    completed.length === 0 ? 0 : completed.reduce((s, b) => s + (b.costPerPortion ?? 0), 0) / completed.length;
  const delivered = distributions.filter(isDelivered);
  const blocks: ReportBlock[] = [
    {
      kind: "summary",
      title: "Ringkasan Operasi",
      labelWidth: 50,
      rows: [
        [
          "Porsi Diproduksi",
          `${formatNumber(dailyProducedPortions(batches))} / ${formatNumber(
            batches.reduce((s, b) => s + b.plannedPortions, 0),
          )}`,
        ],
        ["Porsi Terdistribusi", formatNumber(distributedPortions(distributions))],
        ["Sekolah Dilayani", `${delivered.length} / ${distributions.length}`],
        ["Biaya Rata-rata/Porsi", meanCost === 0 ? DASH : fmtMoney(meanCost)],
        ["Batch Selesai", `${completed.length} / ${batches.length}`],
        ["QC Lulus", `${qcLogs.filter((l) => l.overallPassed).length} / ${qcLogs.length}`],
      ],
    },
  ];
  if (batches.length > 0) {
    blocks.push({
      kind: "table",
      heading: `Batch Produksi (${batches.length})`,
      head: ["No. Batch", "Direncanakan", "Aktual", "Status", "Suhu Inti", "Biaya/Porsi"],
      body: batches.map((b) => [
        b.batchNumber,
        b.plannedPortions,
        b.actualPortions ?? DASH,
        b.status,
        tempCheck(b.finalTemperature, COMPLIANCE.COOK_CORE_TEMP_MIN),
        b.costPerPortion ? fmtMoney(b.costPerPortion) : DASH,
      ]),
    });
  }
  if (distributions.length > 0) {
    blocks.push({
      kind: "table",
      heading: `Distribusi ke Sekolah (${distributions.length})`,
      need: 60,
      head: ["No. Distribusi", "Sekolah", "Porsi", "Status", "Suhu Tiba", "Tiba"],
      body: distributions.map(({ distribution: d, school }) => [
        d.distributionNumber,
        school?.name ?? DASH,
        d.portionsSent,
        d.status,
        tempCheck(d.temperatureAtArrival, COMPLIANCE.HOT_BOX_TEMP_MIN),
        d.actualArrival ? fmtTime(d.actualArrival) : DASH,
      ]),
    });
  }
  if (qcLogs.length > 0) {
    blocks.push({
      kind: "table",
      heading: `Checklist QC Harian (${qcLogs.length})`,
      need: 40,
      head: ["Jenis", "Item Lulus", "Status", "Petugas", "Waktu"],
      body: qcLogs.map((l) => [
        l.type,
        `${l.itemsPassed}/${l.itemsTotal}`,
        l.overallPassed ? "LULUS" : "GAGAL",
        l.signedByName,
        fmtTime(l.performedAt),
      ]),
      gapAfter: 12,
    });
  }
  return {
    title: "LAPORAN OPERASIONAL HARIAN",
    reportNumber: `RPT-D-${stamp}`,
    periodLabel: fmtDateLong(input.date),
    fileName: `Laporan-Harian-${fileCode(input.profile)}-${stamp}.pdf`,
    profile: input.profile ?? null,
    signedBy: signer(input),
    blocks,
  };
}

/** Summary rows shared by the weekly and monthly reports. */
function periodSummary(slice: PeriodSlice, purchases: PurchaseFigures) {
  const delivered = slice.distributions.filter(isDelivered);
  const schools = new Set(delivered.map((e) => e.distribution.schoolId)).size;
  const ratio = purchases.total === 0 ? "0" : fmtShare(purchases.umkm, purchases.total).slice(0, -1);
  const produced = periodProducedPortions(slice.batches);
  return {
    produced,
    rows: {
      produced: ["Total Porsi Diproduksi", `${formatNumber(produced)} porsi`] as [string, string],
      distributed: ["Total Porsi Terdistribusi", `${formatNumber(distributedPortions(slice.distributions))} porsi`] as [
        string,
        string,
      ],
      schools: ["Sekolah Dilayani", `${schools} sekolah unik (${delivered.length} pengiriman)`] as [string, string],
      umkm: `${fmtMoney(purchases.umkm)} (${ratio}%)`,
      incidents: ["Insiden Tercatat", `${slice.incidents.length} insiden`] as [string, string],
    },
  };
}

export function buildWeeklyReport(input: WeeklyReportInput): PeriodicReport {
  const { periodStart: start, periodEnd: end } = input;
  const slice = selectPeriod(input, start, end);
  const purchases = purchaseFigures(slice.stocks);
  const summary = periodSummary(slice, purchases);
  const blocks: ReportBlock[] = [
    {
      kind: "summary",
      title: "Ringkasan Eksekutif",
      labelWidth: 65,
      rows: [
        summary.rows.produced,
        summary.rows.distributed,
        summary.rows.schools,
        ["Total Pembelian", fmtMoney(purchases.total)],
        ["Pembelian dari UMKM Lokal", summary.rows.umkm],
        summary.rows.incidents,
      ],
    },
    mandateBlock(
      "Pemenuhan Mandat Juknis SORVEL 2026",
      "Hasil",
      weeklyMandateRows({
        periodEnd: end,
        storedSamples: input.samples.filter((s) => s.status === "STORED"),
        batches: slice.batches,
        distributions: slice.distributions,
        purchases,
        transactions: slice.transactions,
        qcLogs: slice.qcLogs,
        menus: slice.menus,
      }),
    ),
  ];
  if (slice.menus.length > 0) blocks.push(menuBlock(slice.menus));
  if (slice.stocks.length > 0) blocks.push(supplierBlock(slice.stocks, purchases.total));
  if (slice.incidents.length > 0) {
    blocks.push({
      kind: "table",
      heading: `Insiden Tercatat (${slice.incidents.length})`,
      need: 40,
      head: INCIDENT_HEAD,
      body: incidentRows(slice.incidents),
      gapAfter: 12,
    });
  } else {
    blocks.push(noIncidents("Insiden: Tidak ada insiden tercatat minggu ini."));
  }
  const s = fileDateStamp(start);
  return {
    title: "LAPORAN OPERASIONAL MINGGUAN",
    reportNumber: `RPT-W-${s}-${fileDateStamp(end)}`,
    periodLabel: `${fmtDateLong(start)} – ${fmtDateLong(end)}`,
    fileName: `Laporan-Mingguan-${fileCode(input.profile)}-${s}.pdf`,
    profile: input.profile ?? null,
    signedBy: signer(input),
    blocks,
  };
}

const SEVERITY_ORDER: Severity[] = ["LOW", "MEDIUM", "HIGH", "CRITICAL"];
const STATUS_ORDER: IncidentStatus[] = ["OPEN", "INVESTIGATING", "RESOLVED", "CLOSED"];

export interface CategoryGroup {
  category: string;
  count: number;
  total: number;
}

/** Transactions grouped by category code, highest total first. */
export function groupByCategory(txns: readonly Transaction[]): CategoryGroup[] {
  const groups = new Map<string, CategoryGroup>();
  for (const t of txns) {
    const g = groups.get(t.category) ?? { category: t.category, count: 0, total: 0 };
    g.count += 1;
    g.total += t.amount;
    groups.set(t.category, g);
  }
  return [...groups.values()].sort((a, b) => b.total - a.total);
}

export function buildMonthlyReport(input: MonthlyReportInput): PeriodicReport {
  const { start, end, days } = monthPeriod(input.month);
  const slice = selectPeriod(input, start, end);
  const purchases = purchaseFigures(slice.stocks);
  const summary = periodSummary(slice, purchases);
  const sumOf = (type: Transaction["type"]) =>
    slice.transactions.filter((t) => t.type === type).reduce((s, t) => s + t.amount, 0);
  const expenses = slice.transactions.filter((t) => t.type === "EXPENSE");
  const expenseTotal = sumOf("EXPENSE");
  const blocks: ReportBlock[] = [
    {
      kind: "summary",
      title: "Ringkasan Eksekutif",
      labelWidth: 65,
      rows: [
        ["Periode", `${days} hari operasi`],
        summary.rows.produced,
        ["Rata-rata Porsi/Hari", `${formatNumber(roundHalfUp(summary.produced / days))} porsi`],
        summary.rows.distributed,
        summary.rows.schools,
        ["Total Pendapatan", fmtMoney(sumOf("INCOME"))],
        ["Total Pengeluaran", fmtMoney(expenseTotal)],
        ["Pembelian UMKM Lokal", summary.rows.umkm],
        summary.rows.incidents,
      ],
    },
    mandateBlock(
      "Pemenuhan Mandat Juknis SORVEL 2026 (Bulanan)",
      "Hasil Bulan Ini",
      monthlyMandateRows(
        {
          periodEnd: end,
          storedSamples: input.samples.filter((s) => s.status === "STORED" && inPeriod(s.storedAt, start, end)),
          batches: slice.batches,
          distributions: slice.distributions,
          purchases,
          transactions: slice.transactions,
          qcLogs: slice.qcLogs,
          menus: slice.menus,
        },
        days,
      ),
    ),
  ];
  if (expenses.length > 0) {
    blocks.push({
      kind: "table",
      heading: "Pengeluaran per Kategori",
      need: 50,
      head: ["Kategori", "Jumlah Transaksi", "Total", "% dari Total"],
      body: groupByCategory(expenses).map((g) => [
        g.category,
        g.count,
        fmtMoney(g.total),
        expenseTotal === 0 ? DASH : fmtShare(g.total, expenseTotal),
      ]),
    });
  }
  if (slice.stocks.length > 0) blocks.push(supplierBlock(slice.stocks, purchases.total));
  const incidents = slice.incidents;
  if (incidents.length > 0) {
    blocks.push({
      kind: "table",
      heading: `Recap Insiden Bulanan (${incidents.length})`,
      need: 50,
      head: ["Indikator", "Jumlah"],
      body: [
        ...SEVERITY_ORDER.map((s) => [`Severity ${s}`, incidents.filter((i) => i.severity === s).length]),
        ...STATUS_ORDER.map((s) => [`Status ${s}`, incidents.filter((i) => i.status === s).length]),
        ["Dilapor BGN", `${incidents.filter((i) => i.reportSubmittedToBgn).length}/${incidents.length}`],
      ],
      columns: { 0: { width: 60 }, 1: { width: 30, align: "right" } },
    });
    blocks.push({
      kind: "table",
      heading: "Daftar Insiden Detail",
      need: 40,
      head: INCIDENT_HEAD,
      body: incidentRows(incidents),
      gapAfter: 12,
    });
  } else {
    blocks.push(noIncidents("Insiden: Tidak ada insiden tercatat bulan ini."));
  }
  const ym = `${start.getFullYear()}${pad2(start.getMonth() + 1)}`;
  return {
    title: "LAPORAN OPERASIONAL BULANAN",
    reportNumber: `RPT-M-${ym}`,
    periodLabel: `${MONTH_NAMES[start.getMonth()]} ${start.getFullYear()}`,
    fileName: `Laporan-Bulanan-${fileCode(input.profile)}-${ym}.pdf`,
    profile: input.profile ?? null,
    signedBy: signer(input),
    blocks,
  };
}

export type { DailyReportInput, MonthlyReportInput, WeeklyReportInput };
