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
import type { DotColor, StatusItem } from "@/shared/ui";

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

export function computeDashboard(lists: DashboardLists, times: ReferenceTimes): DashboardFigures {
  const { now, today, weekStart, monthStart } = times;
  const nowMs = now.getTime();
  const todayStart = today.getTime();
  const todayEnd = new Date(today.getFullYear(), today.getMonth(), today.getDate() + 1).getTime();
  const isToday = (d: Date | null) => d !== null && d.getTime() >= todayStart && d.getTime() < todayEnd;

  // Trend days: today − i days for i = 13 … 0, each its whole local day.
  const dayStarts: number[] = [];
  const labels: string[] = [];
  for (let i = 13; i >= 0; i--) {
    const d = new Date(todayStart - i * DAY_MS);
    dayStarts.push(new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime());
    if (i <= 6) labels.push(DAY_NAMES[d.getDay()].slice(0, 3));
  }
  const trendFrom = dayStarts[0];
  const trendValues = new Array<number>(14).fill(0);

  // Batches: today's set, active holding and the trend in one pass.
  let produced = 0;
  let planned = 0;
  let completedToday = 0;
  let costSum = 0;
  let active = 0;
  let violations = 0;
  for (const b of lists.batches) {
    if (isToday(b.scheduledStartAt)) {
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
    const done = b.actualCompletedAt?.getTime();
    if (done !== undefined && done >= trendFrom && done < todayEnd) {
      let k = 13;
      while (k > 0 && done < dayStarts[k]) k--;
      trendValues[k] += b.actualPortions ?? b.plannedPortions;
    }
  }
  const capacity = lists.profile?.capacity ?? 0;
  const target = planned > 0 ? planned : capacity > 0 ? capacity : 0;
  const productionShare = target > 0 ? Math.min(100, (produced / target) * 100) : 0;
  const costPerPortion = completedToday > 0 ? costSum / completedToday : 0;

  // Deliveries: today's set and the week's hot-box arrivals.
  let distributed = 0;
  let inTransit = 0;
  let todaysDeliveries = 0;
  let pending = 0;
  const schoolsToday = new Set<string>();
  const schoolsServed = new Set<string>();
  let arrived = 0;
  let hotPassing = 0;
  const weekStartMs = weekStart.getTime();
  for (const d of lists.distributions) {
    if (isToday(d.scheduledArrival)) {
      todaysDeliveries++;
      schoolsToday.add(d.schoolId);
      if (delivered(d)) {
        distributed += d.portionsReceived ?? d.portionsSent;
        schoolsServed.add(d.schoolId);
      }
      if (d.status === "IN_TRANSIT") inTransit++;
      if (pendingStatus(d)) pending++;
    }
    if (d.scheduledArrival.getTime() >= weekStartMs && delivered(d) && d.temperatureAtArrival !== null) {
      arrived++;
      if (passesHotBox(d.temperatureAtArrival)) hotPassing++;
    }
  }

  // This month's receipts by value.
  const monthMs = monthStart.getTime();
  let spend = 0;
  let umkmSpend = 0;
  for (const { stock, supplier } of lists.stocks) {
    if (stock.receivedAt.getTime() < monthMs) continue;
    spend += stock.totalCost;
    if (supplier?.isLocalUMKM) umkmSpend += stock.totalCost;
  }
  const umkmShare = spend > 0 ? (umkmSpend / spend) * 100 : 0;

  // QC: today's checklists and the distinct local days of the last seven days.
  let qcToday = 0;
  let qcPassed = 0;
  const qcDays = new Set<number>();
  for (const q of lists.qcLogs) {
    const at = q.performedAt;
    if (isToday(at)) {
      qcToday++;
      if (q.overallPassed) qcPassed++;
    }
    if (at.getTime() >= weekStartMs) qcDays.add(at.getFullYear() * 10_000 + at.getMonth() * 100 + at.getDate());
  }

  let stored = 0;
  let expired = 0;
  let onTime = 0;
  for (const s of lists.samples) {
    if (s.status !== "STORED") continue;
    stored++;
    if (s.expiresAt.getTime() < nowMs) expired++;
    // The dashboard counts a full day held, without the report's tenth of an hour of slack.
    if (isSampleOnTime(s, now, COMPLIANCE.SAMPLE_HOLD_HOURS)) onTime++;
  }

  let expenses = 0;
  let cashless = 0;
  for (const t of lists.transactions) {
    if (t.type !== "EXPENSE" || t.date.getTime() < monthMs) continue;
    expenses++;
    if (isCashless(t.paymentMethod)) cashless++;
  }
  const cashlessShare = expenses > 0 ? (cashless / expenses) * 100 : 0;

  let critical = 0;
  let high = 0;
  for (const i of lists.incidents) {
    if (i.status === "CLOSED" || i.status === "RESOLVED") continue;
    if (i.severity === "CRITICAL") critical++;
    else if (i.severity === "HIGH") high++;
  }

  const dayName = DAY_NAMES[today.getDay()];
  const subtitle =
    todaysDeliveries === 0
      ? "Belum ada distribusi terjadwal hari ini"
      : pending === 0
        ? `Semua ${schoolsToday.size} sekolah sudah dilayani — operasi selesai`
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
      value: active === 0 ? "Tidak ada batch aktif" : violations > 0 ? `${violations} violation` : `${active} batch aktif`,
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
      value:
        spend === 0
          ? "Belum ada pembelian"
          : `${percentText(umkmShare)} · target ≥${COMPLIANCE.UMKM_RATIO_MIN}%`,
    },
  ];

  const activeSchools = lists.schools.reduce((n, s) => n + (s.status === "AKTIF" ? 1 : 0), 0);
  const schoolsOf = schoolsToday.size > 0 ? schoolsToday.size : activeSchools;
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
      value: formatNumber(schoolsServed.size),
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
    { label: "QC harian", value: `${qcDays.size}/7`, sub: "7 hari terakhir", ok: qcDays.size >= 7 },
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
    serious: { count: critical + high, critical, high },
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
