import type { DailyMenuWithRecipe } from "@/entities/daily-menu";
import { AGE_GROUP_LABEL, CATEGORY_LABEL, parseTags, type Recipe } from "@/entities/recipe";
import { meetsDeliveryShare, passesHotBox, type Distribution } from "@/entities/distribution";
import type { Incident } from "@/entities/incident";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import { isHoldingOverdue, type ProductionBatch } from "@/entities/production-batch";
import type { QcLog } from "@/entities/qc-log";
import { isSampleOnTime, type SampleBank } from "@/entities/sample-bank";
import type { School } from "@/entities/sekolah";
import { DEMO_SPPG_CODE, type Sppg } from "@/entities/sppg";
import { isCashless, type Transaction } from "@/entities/transaction";
import { COMPLIANCE } from "@/shared/constants";
import { formatDateLong, formatNumber, formatRupiah } from "@/shared/lib/format";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";
import type { DotColor, StatusItem } from "@/shared/ui/StatusStrip";

const DAY_MS = 86_400_000;
const MISSING = "—";

export const DAY_NAMES = ["Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu"] as const;

export interface ReferenceTimes {
  now: Date;
  /** Local midnight of now's date. */
  today: Date;
  /** now − 7 days. */
  weekStart: Date;
  /** Local midnight of the first of now's month. */
  monthStart: Date;
}

export function referenceTimes(now: Date): ReferenceTimes {
  return {
    now,
    today: new Date(now.getFullYear(), now.getMonth(), now.getDate()),
    weekStart: new Date(now.getTime() - 7 * DAY_MS),
    monthStart: new Date(now.getFullYear(), now.getMonth(), 1),
  };
}

export function isSameDay(a: Date, b: Date): boolean {
  return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}

export function greetingForHour(hour: number): string {
  if (hour < 11) return "Selamat pagi";
  if (hour < 15) return "Selamat siang";
  if (hour < 18) return "Selamat sore";
  return "Selamat malam";
}

/** The greeting with the first two words of the head's name, when there is one. */
export function greetingTitle(now: Date, headName: string | null | undefined): string {
  const base = greetingForHour(now.getHours());
  const words = (headName ?? "").split(/\s+/).filter(Boolean).slice(0, 2);
  return words.length ? `${base}, ${words.join(" ")}` : base;
}

export interface Mandate {
  label: string;
  value: string;
  sub: string;
  /** The mandate passes unless this is false. */
  ok?: boolean;
}

export interface DashboardLists {
  profile: Pick<Sppg, "kepalaName" | "capacity" | "code" | "name"> | null;
  batches: readonly ProductionBatch[];
  distributions: readonly Distribution[];
  stocks: readonly StockWithRefs[];
  qcLogs: readonly QcLog[];
  samples: readonly SampleBank[];
  schools: readonly School[];
  incidents: readonly Incident[];
  transactions: readonly Transaction[];
}

export interface Kpi {
  label: string;
  value: string;
  unit?: string;
  sub?: string;
  progress?: number;
  progressLabel?: string;
}

export type TrendDirection = "up" | "down" | "flat";

export interface Trend {
  data: number[];
  labels: string[];
  total: number;
  previousTotal: number;
}

export interface DashboardFigures {
  title: string;
  subtitle: string;
  statusDate: string;
  status: StatusItem[];
  kpis: Kpi[];
  mandates: Mandate[];
  passingCount: number;
  score: number;
  trend: Trend;
  /** The demo unit's name while its data is still in use, else null. */
  demoName: string | null;
  serious: { count: number; critical: number; high: number };
}

const delivered = (d: Pick<Distribution, "status">) => d.status === "DELIVERED" || d.status === "CONFIRMED";
const pendingStatus = (d: Pick<Distribution, "status">) =>
  d.status === "PLANNED" || d.status === "PREPARING" || d.status === "IN_TRANSIT";

/** Produced portions: the actual count, else the plan only once the batch is completed. */
export function producedPortions(b: Pick<ProductionBatch, "actualPortions" | "plannedPortions" | "status">): number {
  if (b.actualPortions !== null) return b.actualPortions;
  return b.status === "COMPLETED" ? b.plannedPortions : 0;
}

export function trendChange(total: number, previous: number): { dir: TrendDirection; text: string } {
  const change = previous === 0 ? 0 : ((total - previous) / previous) * 100;
  const dir: TrendDirection = change > 1 ? "up" : change < -1 ? "down" : "flat";
  return { dir, text: `${toFixedHalfUp(Math.abs(change), 1)}%` };
}

export interface TrendGeometry {
  /** false: every value is 0 and only "Belum ada data" is drawn. */
  hasData: boolean;
  yTop: number;
  points: { x: number; y: number }[];
}

/** Seven points in a 100 × 72 box; the plot's floor is at y = 60. */
export function trendGeometry(values: readonly number[]): TrendGeometry {
  const yTop = Math.max(...values, 1) * 1.1;
  const last = Math.max(values.length - 1, 1);
  return {
    hasData: values.some((v) => v > 0),
    yTop,
    points: values.map((v, i) => ({ x: (i / last) * 100, y: 60 - (v / yTop) * 60 })),
  };
}

function percentText(share: number): string {
  return `${roundHalfUp(share)}%`;
}

interface DayWindow {
  from: number;
  to: number;
}

const within = (d: Date | null, w: DayWindow) => d !== null && d.getTime() >= w.from && d.getTime() < w.to;

// Each list is read by a small function of its own: one loop apiece stays cheap to optimise.

/** Today's production, active holding and the fourteen trend days, in one pass over the batches. */
function batchFigures(batches: DashboardLists["batches"], day: DayWindow, now: Date, dayStarts: readonly number[]) {
  let produced = 0;
  let planned = 0;
  let completedToday = 0;
  let costSum = 0;
  let active = 0;
  let violations = 0;
  const last = dayStarts.length - 1;
  const trend = new Array<number>(dayStarts.length).fill(0);
  for (const b of batches) {
    if (within(b.scheduledStartAt, day)) {
      produced += producedPortions(b);
      planned += b.plannedPortions;
      if (b.status === "COMPLETED") {
        completedToday++;
        costSum += b.costPerPortion ?? 0;
      }
    }
    if (b.status === "HOLDING" || b.status === "DISTRIBUTING") {
      active++;
      if (isHoldingOverdue(b, now)) violations++;
    }
    const done = b.actualCompletedAt === null ? -Infinity : b.actualCompletedAt.getTime();
    if (done >= dayStarts[0] && done < day.to) {
      let k = last;
      while (k > 0 && done < dayStarts[k]) k--;
      trend[k] += b.actualPortions ?? b.plannedPortions;
    }
  }
  return { produced, planned, completedToday, costSum, active, violations, trend };
}

/** Today's deliveries and the hot-box arrivals since the week window start. */
function deliveryFigures(distributions: DashboardLists["distributions"], day: DayWindow, weekStartMs: number) {
  let distributed = 0;
  let inTransit = 0;
  let count = 0;
  let pending = 0;
  const schools = new Set<string>();
  const served = new Set<string>();
  let arrived = 0;
  let hotPassing = 0;
  for (const d of distributions) {
    const at = d.scheduledArrival.getTime();
    const done = delivered(d);
    if (at >= day.from && at < day.to) {
      count++;
      schools.add(d.schoolId);
      if (done) {
        distributed += d.portionsReceived ?? d.portionsSent;
        served.add(d.schoolId);
      }
      if (d.status === "IN_TRANSIT") inTransit++;
      if (pendingStatus(d)) pending++;
    }
    if (at >= weekStartMs && done && d.temperatureAtArrival !== null) {
      arrived++;
      if (passesHotBox(d.temperatureAtArrival)) hotPassing++;
    }
  }
  return { distributed, inTransit, count, pending, schools: schools.size, served: served.size, arrived, hotPassing };
}

/** This month's receipts by value. */
function receiptFigures(stocks: DashboardLists["stocks"], monthMs: number) {
  let spend = 0;
  let umkmSpend = 0;
  for (const { stock, supplier } of stocks) {
    if (stock.receivedAt.getTime() < monthMs) continue;
    spend += stock.totalCost;
    if (supplier?.isLocalUMKM) umkmSpend += stock.totalCost;
  }
  return { spend, share: spend > 0 ? (umkmSpend / spend) * 100 : 0 };
}

/** Today's checklists and the distinct local days among those since the week window start. */
function qcFigures(qcLogs: DashboardLists["qcLogs"], day: DayWindow, weekStartMs: number) {
  let today = 0;
  let passed = 0;
  const days = new Set<number>();
  for (const q of qcLogs) {
    const at = q.performedAt;
    const ms = at.getTime();
    if (ms >= day.from && ms < day.to) {
      today++;
      if (q.overallPassed) passed++;
    }
    if (ms >= weekStartMs) days.add(at.getFullYear() * 10_000 + at.getMonth() * 100 + at.getDate());
  }
  return { today, passed, days: days.size };
}

function sampleFigures(samples: DashboardLists["samples"], now: Date) {
  const nowMs = now.getTime();
  let stored = 0;
  let expired = 0;
  let onTime = 0;
  for (const s of samples) {
    if (s.status !== "STORED") continue;
    stored++;
    if (s.expiresAt.getTime() < nowMs) expired++;
    // The dashboard counts a full day held, without the report's tenth of an hour of slack.
    if (isSampleOnTime(s, now, COMPLIANCE.SAMPLE_HOLD_HOURS)) onTime++;
  }
  return { stored, expired, onTime };
}

/** This month's expenses by number, not by amount. */
function expenseFigures(transactions: DashboardLists["transactions"], monthMs: number) {
  let count = 0;
  let cashless = 0;
  for (const t of transactions) {
    if (t.type !== "EXPENSE" || t.date.getTime() < monthMs) continue;
    count++;
    if (isCashless(t.paymentMethod)) cashless++;
  }
  return { count, share: count > 0 ? (cashless / count) * 100 : 0 };
}

/** Open serious incidents; RESOLVED counts as no longer open here. */
function seriousIncidents(incidents: DashboardLists["incidents"]) {
  let critical = 0;
  let high = 0;
  for (const i of incidents) {
    if (i.status === "CLOSED" || i.status === "RESOLVED") continue;
    if (i.severity === "CRITICAL") critical++;
    else if (i.severity === "HIGH") high++;
  }
  return { count: critical + high, critical, high };
}

export function computeDashboard(lists: DashboardLists, times: ReferenceTimes): DashboardFigures {
  const { now, today, weekStart, monthStart } = times;
  const day: DayWindow = {
    from: today.getTime(),
    to: new Date(today.getFullYear(), today.getMonth(), today.getDate() + 1).getTime(),
  };

  // Trend days: today − i days for i = 13 … 0, each its whole local day.
  const dayStarts: number[] = [];
  const labels: string[] = [];
  for (let i = 13; i >= 0; i--) {
    const d = new Date(day.from - i * DAY_MS);
    dayStarts.push(new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime());
    if (i <= 6) labels.push(DAY_NAMES[d.getDay()].slice(0, 3));
  }

  const b = batchFigures(lists.batches, day, now, dayStarts);
  const { produced, completedToday, active, violations } = b;
  const capacity = lists.profile?.capacity ?? 0;
  const target = b.planned > 0 ? b.planned : capacity > 0 ? capacity : 0;
  const productionShare = target > 0 ? Math.min(100, (produced / target) * 100) : 0;
  const costPerPortion = completedToday > 0 ? b.costSum / completedToday : 0;

  const d = deliveryFigures(lists.distributions, day, weekStart.getTime());
  const { distributed, inTransit, pending, arrived, hotPassing } = d;
  const todaysDeliveries = d.count;

  const monthMs = monthStart.getTime();
  const { spend, share: umkmShare } = receiptFigures(lists.stocks, monthMs);
  const qc = qcFigures(lists.qcLogs, day, weekStart.getTime());
  const qcToday = qc.today;
  const qcPassed = qc.passed;
  const { stored, expired, onTime } = sampleFigures(lists.samples, now);
  const { count: expenses, share: cashlessShare } = expenseFigures(lists.transactions, monthMs);
  const serious = seriousIncidents(lists.incidents);
  const trendValues = b.trend;

  const dayName = DAY_NAMES[today.getDay()];
  const subtitle =
    todaysDeliveries === 0
      ? "Belum ada distribusi terjadwal hari ini"
      : pending === 0
        ? `Semua ${d.schools} sekolah sudah dilayani — operasi selesai`
        : `Operasi ${dayName.toLowerCase()} berjalan · ${pending} sekolah masih menunggu konfirmasi`;

  const productionDot: DotColor = productionShare >= 95 ? "green" : productionShare >= 50 ? "amber" : "gray";
  const status: StatusItem[] = [
    {
      label: "Produksi",
      dot: productionDot,
      value: target > 0 ? `${formatNumber(produced)}/${formatNumber(target)} porsi` : "Belum ada batch",
    },
    {
      label: "Holding time",
      dot: violations > 0 ? "red" : active > 0 ? "amber" : "green",
      value:
        active === 0 ? "Tidak ada batch aktif" : violations > 0 ? `${violations} violation` : `${active} batch aktif`,
    },
    {
      label: "Sample bank",
      dot: expired > 0 ? "red" : stored > 0 ? "green" : "gray",
      value: expired > 0 ? `${expired} sampel expired` : `${stored} aktif`,
    },
    {
      label: "QC harian",
      dot: qcToday === 0 ? "gray" : qcPassed === qcToday ? "green" : "amber",
      value: qcToday === 0 ? "Belum ada checklist" : `${qcPassed}/${qcToday} ${qcPassed === qcToday ? "✓" : "!"}`,
    },
    {
      label: "UMKM lokal",
      dot: spend === 0 ? "gray" : umkmShare >= COMPLIANCE.UMKM_RATIO_MIN ? "green" : "red",
      value: spend === 0 ? "Belum ada pembelian" : `${percentText(umkmShare)} · target ≥${COMPLIANCE.UMKM_RATIO_MIN}%`,
    },
  ];

  const activeSchools = lists.schools.reduce((n, s) => n + (s.status === "AKTIF" ? 1 : 0), 0);
  const schoolsOf = d.schools > 0 ? d.schools : activeSchools;
  const cost = roundHalfUp(costPerPortion);
  const kpis: Kpi[] = [
    {
      label: "Porsi Diproduksi",
      value: formatNumber(produced),
      unit: `/ ${formatNumber(target)}`,
      progress: productionShare,
      progressLabel: target > 0 ? `Target tercapai ${roundHalfUp(productionShare)}%` : "Belum ada batch hari ini",
    },
    {
      label: "Terdistribusi",
      value: formatNumber(distributed),
      unit: "porsi",
      progress: produced > 0 ? Math.min(100, (distributed / produced) * 100) : 0,
      progressLabel: inTransit > 0 ? `${inTransit} sekolah dalam pengiriman` : `${todaysDeliveries} jadwal hari ini`,
    },
    {
      label: "Sekolah Dilayani",
      value: formatNumber(d.served),
      unit: `/ ${schoolsOf > 0 ? formatNumber(schoolsOf) : MISSING}`,
      sub:
        pending > 0
          ? `${pending} sekolah belum konfirmasi`
          : todaysDeliveries === 0
            ? "Belum ada distribusi"
            : "Semua sudah dilayani",
    },
    {
      label: "Biaya per Porsi",
      value: costPerPortion === 0 ? MISSING : formatRupiah(cost),
      sub: costPerPortion === 0 ? "Belum ada batch selesai" : `Avg ${completedToday} batch selesai`,
    },
  ];

  const mandates: Mandate[] = [
    {
      label: "Bank sampel",
      value: stored === 0 ? MISSING : `${onTime}/${stored}`,
      sub: stored === 0 ? "Belum ada" : "Tepat waktu",
      ok: stored === 0 || onTime === stored,
    },
    { label: "Holding time", value: String(violations), sub: "Pelanggaran", ok: violations === 0 },
    {
      label: "UMKM lokal",
      value: spend === 0 ? MISSING : percentText(umkmShare),
      sub: `≥${COMPLIANCE.UMKM_RATIO_MIN}%`,
      ok: spend === 0 || umkmShare >= COMPLIANCE.UMKM_RATIO_MIN,
    },
    {
      label: "Cashless",
      value: expenses === 0 ? MISSING : percentText(cashlessShare),
      sub: `≥${COMPLIANCE.CASHLESS_RATIO_MIN}%`,
      ok: expenses === 0 || cashlessShare >= COMPLIANCE.CASHLESS_RATIO_MIN,
    },
    { label: "QC harian", value: `${qc.days}/7`, sub: "7 hari terakhir", ok: qc.days >= 7 },
    {
      label: "Suhu hot box",
      value: arrived === 0 ? MISSING : `${hotPassing}/${arrived}`,
      sub: `≥${COMPLIANCE.HOT_BOX_TEMP_MIN}°C`,
      ok: meetsDeliveryShare(hotPassing, arrived),
    },
  ];
  const passingCount = mandates.filter((m) => m.ok !== false).length;

  const data = trendValues.slice(7);
  const code = lists.profile?.code;
  return {
    title: greetingTitle(now, lists.profile?.kepalaName),
    subtitle,
    statusDate: `${dayName} · ${formatDateLong(today)}`,
    status,
    kpis,
    mandates,
    passingCount,
    score: roundHalfUp((passingCount / mandates.length) * 100),
    trend: {
      data,
      labels,
      total: data.reduce((a, b) => a + b, 0),
      previousTotal: trendValues.slice(0, 7).reduce((a, b) => a + b, 0),
    },
    demoName: code === DEMO_SPPG_CODE ? (lists.profile?.name ?? "") : null,
    serious,
  };
}

/** The first menu of today's date in the list (latest first), or null without one or its recipe. */
export function todaysMenu(menus: readonly DailyMenuWithRecipe[], today: Date): DailyMenuWithRecipe | null {
  const hit = menus.find((m) => isSameDay(m.menu.date, today));
  return hit?.recipe ? hit : null;
}

/** A figure shown as "—" when missing or 0. */
export function figureText(value: number | null | undefined, format: (v: number) => string): string {
  return value === null || value === undefined || value === 0 ? MISSING : format(value);
}

export interface MenuFigure {
  label: string;
  value: string;
  unit: string;
  /** AKG met: shown green. */
  good?: boolean;
}

export interface MenuCardContent {
  category: string;
  tags: string[];
  name: string;
  line: string;
  figures: MenuFigure[];
}

export function menuCard(menu: DailyMenuWithRecipe["menu"], recipe: Recipe): MenuCardContent {
  const age = recipe.targetAgeGroup ? AGE_GROUP_LABEL[recipe.targetAgeGroup] : MISSING;
  return {
    category: CATEGORY_LABEL[recipe.category] ?? recipe.category,
    tags: parseTags(recipe.tags).slice(0, 3),
    name: recipe.name,
    line: `${age} · ${formatNumber(menu.plannedPortions)} porsi`,
    figures: [
      { label: "Kalori", value: figureText(recipe.caloriesPerPortion, (v) => String(roundHalfUp(v))), unit: "kcal" },
      { label: "Protein", value: figureText(recipe.proteinPerPortion, (v) => toFixedHalfUp(v, 1)), unit: "g" },
      {
        label: "AKG",
        value: figureText(recipe.akgPercentage, (v) => String(roundHalfUp(v))),
        unit: "%",
        good: recipe.meetsAKG === true,
      },
      { label: "Biaya", value: figureText(recipe.costPerPortion, (v) => formatRupiah(roundHalfUp(v))), unit: "" },
    ],
  };
}
