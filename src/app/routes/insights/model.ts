import { getISOWeek, getISOWeekYear } from "date-fns";
import type { Distribution } from "@/entities/distribution";
import type { ProductionBatch } from "@/entities/production-batch";
import type { Transaction } from "@/entities/transaction";
import { localDayKey } from "@/shared/lib/local-date";
import { roundHalfUp } from "@/shared/lib/round";
import type { ChartPoint } from "@/widgets/insights-charts";

export const ON_TIME_GRACE_MS = 15 * 60_000;

export interface InsightsInput {
  batches: readonly Pick<ProductionBatch, "actualStartAt" | "actualPortions" | "plannedPortions">[];
  distributions: readonly Pick<Distribution, "scheduledArrival" | "actualArrival">[];
  /** Newest date first, as the list reads them: equal category sums keep this order. */
  transactions: readonly Pick<Transaction, "type" | "category" | "amount" | "date">[];
}

export interface Windows {
  /** Today's local midnight minus 29, 59 and 56 days. */
  last30: number;
  prev30: number;
  weeks8: number;
}

const daysBefore = (today: Date, days: number) =>
  new Date(today.getFullYear(), today.getMonth(), today.getDate() - days).getTime();

export function windowsOf(today: Date): Windows {
  return { last30: daysBefore(today, 29), prev30: daysBefore(today, 59), weeks8: daysBefore(today, 56) };
}

/** The ISO-8601 week of the local calendar date, "2026-W05". */
export function weekKey(date: Date): string {
  return `${getISOWeekYear(date)}-W${String(getISOWeek(date)).padStart(2, "0")}`;
}

export const weekLabel = (key: string) => key.slice(-3);

/** On time up to 15 minutes after the scheduled arrival, inclusive. */
export function isOnTime(d: { scheduledArrival: Date; actualArrival: Date }): boolean {
  return d.actualArrival.getTime() <= d.scheduledArrival.getTime() + ON_TIME_GRACE_MS;
}

interface Started {
  at: Date;
  portions: number;
}
interface Arrived {
  scheduledArrival: Date;
  actualArrival: Date;
}

function started(batches: InsightsInput["batches"]): Started[] {
  const out: Started[] = [];
  for (const b of batches) {
    if (b.actualStartAt) out.push({ at: b.actualStartAt, portions: b.actualPortions ?? b.plannedPortions });
  }
  return out;
}

function arrived(distributions: InsightsInput["distributions"]): Arrived[] {
  const out: Arrived[] = [];
  for (const d of distributions) {
    if (d.scheduledArrival && d.actualArrival)
      out.push({ scheduledArrival: d.scheduledArrival, actualArrival: d.actualArrival });
  }
  return out;
}

const inRange = (t: number, from: number, to = Infinity) => t >= from && t < to;

function sortedPoints(map: Map<string, number>, label: (key: string) => string): ChartPoint[] {
  return [...map.keys()].sort().map((key) => ({ x: label(key), y: map.get(key) as number }));
}

function add(map: Map<string, number>, key: string, value: number) {
  map.set(key, (map.get(key) ?? 0) + value);
}

export interface Headline {
  portions: number;
  portionsDelta: number | null;
  expenses: number;
  expensesDelta: number | null;
  onTimePct: number;
  onTimeDelta: number | null;
  costPerPortion: number;
}

export interface Insights {
  headline: Headline;
  costPerPortion: ChartPoint[];
  dailyPortions: ChartPoint[];
  onTimeWeekly: ChartPoint[];
  topCategories: ChartPoint[];
}

const change = (last: number, prev: number) => (prev === 0 ? null : ((last - prev) / prev) * 100);

/** Every figure and series of the trends screen, from the records and today's local midnight. */
const DAY_MS = 86_400_000;

/**
 * `key` of the local day an instant falls on, computed once per day of the `count` days from
 * `first` (a local midnight) and looked up for the records inside them; other days once each as met.
 */
function keyByDay(first: number, count: number, key: (date: Date) => string): (date: Date) => string {
  const start = new Date(first);
  const starts: number[] = [];
  for (let i = 0; i <= count; i++)
    starts.push(new Date(start.getFullYear(), start.getMonth(), start.getDate() + i).getTime());
  const keys = starts.slice(0, count).map((ms) => key(new Date(ms)));
  const others = new Map<number, string>();
  return (date) => {
    const t = date.getTime();
    if (t < starts[0] || t >= starts[count]) {
      const day = date.getFullYear() * 10_000 + date.getMonth() * 100 + date.getDate();
      let k = others.get(day);
      if (k === undefined) others.set(day, (k = key(date)));
      return k;
    }
    // Days are 24 h apart except across a clock change: estimate, then step to the right one.
    let i = Math.min(count - 1, Math.floor((t - starts[0]) / DAY_MS));
    while (starts[i] > t) i--;
    while (starts[i + 1] <= t) i++;
    return keys[i];
  };
}

export function computeInsights(input: InsightsInput, today: Date): Insights {
  const w = windowsOf(today);
  const batches = started(input.batches);
  const deliveries = arrived(input.distributions);
  const expenses = input.transactions.filter((t) => t.type === "EXPENSE");
  // The 57 days from the 8-week start through today cover every windowed record but future ones.
  const weekOf = keyByDay(w.weeks8, 57, weekKey);
  const dayOf = keyByDay(w.last30, 30, localDayKey);

  let portions = 0;
  let portionsPrev = 0;
  const daily = new Map<string, number>();
  const weekPortions = new Map<string, number>();
  for (const b of batches) {
    const t = b.at.getTime();
    if (inRange(t, w.last30)) {
      portions += b.portions;
      add(daily, dayOf(b.at), b.portions);
    } else if (inRange(t, w.prev30, w.last30)) portionsPrev += b.portions;
    if (inRange(t, w.weeks8)) add(weekPortions, weekOf(b.at), b.portions);
  }

  let spent = 0;
  let spentPrev = 0;
  let ingredients = 0;
  const weekCost = new Map<string, number>();
  const byCategory = new Map<string, number>();
  for (const e of expenses) {
    const t = e.date.getTime();
    if (inRange(t, w.last30)) {
      spent += e.amount;
      add(byCategory, e.category, e.amount);
      if (e.category === "PEMBELIAN_BAHAN") ingredients += e.amount;
    } else if (inRange(t, w.prev30, w.last30)) spentPrev += e.amount;
    if (e.category === "PEMBELIAN_BAHAN" && inRange(t, w.weeks8)) add(weekCost, weekOf(e.date), e.amount);
  }

  let onTime = 0;
  let total = 0;
  let onTimePrev = 0;
  let totalPrev = 0;
  const weekTotal = new Map<string, number>();
  const weekOnTime = new Map<string, number>();
  for (const d of deliveries) {
    const t = d.actualArrival.getTime();
    const ok = isOnTime(d);
    if (inRange(t, w.last30)) {
      total += 1;
      if (ok) onTime += 1;
    } else if (inRange(t, w.prev30, w.last30)) {
      totalPrev += 1;
      if (ok) onTimePrev += 1;
    }
    if (inRange(t, w.weeks8)) {
      const key = weekOf(d.actualArrival);
      add(weekTotal, key, 1);
      add(weekOnTime, key, ok ? 1 : 0);
    }
  }

  const share = total === 0 ? 0 : (onTime / total) * 100;
  const sharePrev = totalPrev === 0 ? null : (onTimePrev / totalPrev) * 100;

  const costWeeks = new Map<string, number>();
  for (const key of new Set([...weekCost.keys(), ...weekPortions.keys()])) {
    const p = weekPortions.get(key) ?? 0;
    costWeeks.set(key, p === 0 ? 0 : roundHalfUp((weekCost.get(key) ?? 0) / p));
  }
  const onTimeWeeks = new Map<string, number>();
  for (const [key, n] of weekTotal) onTimeWeeks.set(key, roundHalfUp(((weekOnTime.get(key) ?? 0) / n) * 100));

  // Map keeps first-occurrence order, and the sort is stable, so equal sums keep it.
  const topCategories = [...byCategory.entries()]
    .sort((a, b) => b[1] - a[1])
    .slice(0, 6)
    .map(([category, sum]) => ({ x: category.split("_")[0].slice(0, 5), y: sum }));

  return {
    headline: {
      portions,
      portionsDelta: change(portions, portionsPrev),
      expenses: spent,
      expensesDelta: change(spent, spentPrev),
      onTimePct: roundHalfUp(share),
      onTimeDelta: sharePrev === null ? null : share - sharePrev,
      costPerPortion: portions === 0 ? 0 : roundHalfUp(ingredients / portions),
    },
    costPerPortion: sortedPoints(costWeeks, weekLabel),
    dailyPortions: sortedPoints(daily, (key) => `${key.slice(8, 10)}/${key.slice(5, 7)}`),
    onTimeWeekly: sortedPoints(onTimeWeeks, weekLabel),
    topCategories,
  };
}
