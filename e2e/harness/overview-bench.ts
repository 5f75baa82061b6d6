// Benchmark of the dashboard's and the trends' figures in the page (loaded only by
// bench/overview.mjs through the harness): a year of generated records with samples, each
// screen's full recompute next to one plain pass over the same arrays.
import { computeDashboard, referenceTimes, todaysMenu, type DashboardLists } from "@/app/routes/dashboard/model";
import { computeInsights } from "@/app/routes/insights/model";
import type { School } from "@/entities/sekolah";
import { generateComplianceYear } from "./compliance-bench";

const NOW = new Date(2026, 4, 8, 12);

function median(xs: number[]): number {
  return [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
}

export function runOverviewBench(runs = 21) {
  const t0 = performance.now();
  const year = generateComplianceYear();
  const generateMs = performance.now() - t0;
  const schools = Array.from(
    { length: 40 },
    (_, i) => ({ id: `S-${i}`, status: i % 10 ? "AKTIF" : "NONAKTIF" }) as School,
  );
  const lists: DashboardLists = {
    profile: { kepalaName: "Hendra Saputra", capacity: 3000, code: "SPPG-0000-001", name: "SPPG Uji" },
    batches: year.batches,
    distributions: year.distributions,
    stocks: year.stocks,
    qcLogs: year.qcLogs,
    samples: year.samples,
    schools,
    incidents: year.incidents,
    transactions: year.transactions,
  };
  const times = referenceTimes(NOW);
  const dashboard = () => {
    const f = computeDashboard(lists, times);
    return { f, menu: todaysMenu(year.menus, times.today) };
  };
  const insights = () =>
    computeInsights(
      { batches: year.batches, distributions: year.distributions, transactions: year.transactions },
      times.today,
    );

  // One loop over every array either screen reads, one field of each record: the floor of any recompute.
  const plainDashboard = () => {
    let n = 0;
    for (const b of lists.batches) n += b.scheduledStartAt ? b.scheduledStartAt.getTime() & 1 : 0;
    for (const d of lists.distributions) n += d.scheduledArrival.getTime() & 1;
    for (const s of lists.stocks) n += s.stock.totalCost;
    for (const q of lists.qcLogs) n += q.performedAt.getTime() & 1;
    for (const s of lists.samples) n += s.storedAt.getTime() & 1;
    for (const s of lists.schools) n += s.status.length;
    for (const i of lists.incidents) n += i.severity.length;
    for (const t of lists.transactions) n += t.date.getTime() & 1;
    for (const m of year.menus) n += m.menu.date.getTime() & 1;
    return n;
  };
  const plainInsights = () => {
    let n = 0;
    for (const b of lists.batches) n += b.actualStartAt ? b.actualStartAt.getTime() & 1 : 0;
    for (const d of lists.distributions) n += d.scheduledArrival.getTime() & 1;
    for (const t of lists.transactions) n += t.date.getTime() & 1;
    return n;
  };

  const measure = (fn: () => unknown) => {
    fn();
    const xs: number[] = [];
    for (let i = 0; i < runs; i++) {
      const s = performance.now();
      fn();
      xs.push(performance.now() - s);
    }
    return { median: median(xs), max: Math.max(...xs) };
  };
  const d = measure(dashboard);
  const dp = measure(plainDashboard);
  const ins = measure(insights);
  const ip = measure(plainInsights);
  const { f } = dashboard();
  return {
    records: {
      batches: year.batches.length,
      distributions: year.distributions.length,
      lots: year.stocks.length,
      transactions: year.transactions.length,
      qcLogs: year.qcLogs.length,
      samples: year.samples.length,
      incidents: year.incidents.length,
      menus: year.menus.length,
    },
    generateMs,
    dashboard: d,
    dashboardPlain: dp,
    insights: ins,
    insightsPlain: ip,
    score: f.score,
    status: f.status.map((s) => `${s.label}: ${s.value}`),
  };
}
