// Benchmark of the traceability search in the page (loaded only by bench/search.mjs through the
// harness): 57,000 generated records, a query typed key by key, next to one bare `includes`
// pass over prebuilt texts of the same records.
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { ProductionBatch } from "@/entities/production-batch";
import type { Distribution } from "@/entities/distribution";
import type { SampleBank } from "@/entities/sample-bank";
import type { Incident } from "@/entities/incident";
import { buildTraceIndex, searchTraceIndex, type TraceRecords } from "@/features/quick-tools";

const DAY = 86_400_000;
const START = new Date(2025, 5, 1).getTime();
const pad = (n: number, w = 5) => String(n).padStart(w, "0");
const WORDS = [
  "mual",
  "muntah",
  "pusing",
  "nasi",
  "basi",
  "ayam",
  "bau",
  "kemasan",
  "sobek",
  "terlambat",
  "siswa",
  "kelas",
  "guru",
  "sekolah",
  "setelah",
  "makan",
  "siang",
  "keluhan",
  "rasa",
  "asin",
];

export function generateRecords(): TraceRecords {
  const at = (i: number) => new Date(START + (i % 365) * DAY);
  const stocks = Array.from({ length: 10_000 }, (_, i) => ({
    stock: {
      id: `STK-${pad(i)}`,
      batchNumber: `LOT-${pad(i)}-${(i * 7919) % 1000}`,
      remainingQuantity: 20,
      unit: "kg",
      receivedAt: at(i),
    },
    ingredient: { name: `Bahan ${i % 120}` },
    supplier: { name: `Supplier UMKM ${i % 40}` },
  })) as unknown as StockWithRefs[];
  const batches = Array.from({ length: 10_000 }, (_, i) => ({
    id: `PB-${pad(i)}`,
    batchNumber: `BATCH-${pad(i)}`,
    recipeId: `R-${pad(i % 200, 3)}`,
    plannedPortions: 500,
    actualPortions: null,
    status: "COMPLETED",
  })) as unknown as ProductionBatch[];
  const distributions = Array.from({ length: 30_000 }, (_, i) => ({
    id: `DS-${pad(i)}`,
    distributionNumber: `DIST-${pad(i)}`,
    schoolId: `SCH-${pad(i % 60, 3)}`,
    driverId: `staff-driver-${i % 8}`,
    portionsSent: 300,
    status: "CONFIRMED",
    scheduledArrival: at(i),
  })) as unknown as Distribution[];
  const samples = Array.from({ length: 5_000 }, (_, i) => ({
    id: `SB-${pad(i)}`,
    sampleNumber: `SMP-${pad(i)}`,
    batchId: `PB-${pad(i * 2)}`,
    status: "STORED",
    expiresAt: at(i),
  })) as unknown as SampleBank[];
  const incidents = Array.from({ length: 2_000 }, (_, i) => ({
    id: `IN-${pad(i)}`,
    incidentNumber: `INC-${pad(i)}`,
    severity: "MEDIUM",
    status: "OPEN",
    description: Array.from({ length: 14 }, (_, k) => WORDS[(i * 31 + k * 7) % WORDS.length]).join(" "),
  })) as unknown as Incident[];
  return { stocks, batches, distributions, samples, incidents };
}

/** The same record texts, built once, for the bare pass. */
function bareTexts(r: TraceRecords): string[] {
  const j = (...f: (string | null | undefined)[]) =>
    f
      .map((x) => x ?? "")
      .join(" ")
      .toLowerCase();
  return [
    ...r.stocks.map((s) => j(s.stock.batchNumber, s.ingredient?.name, s.supplier?.name)),
    ...r.batches.map((b) => j(b.batchNumber, b.recipeId)),
    ...r.distributions.map((d) => j(d.distributionNumber, d.schoolId, d.driverId)),
    ...r.samples.map((s) => j(s.sampleNumber, s.batchId)),
    ...r.incidents.map((i) => j(i.incidentNumber, i.description)),
  ];
}

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The page's timer is coarse (down to 1 ms in some builds): each sample is a block of runs.
const BLOCK = 20;
function time(f: () => unknown): number {
  const t0 = performance.now();
  for (let i = 0; i < BLOCK; i++) f();
  return (performance.now() - t0) / BLOCK;
}

/** Each prefix of each query as one keystroke; medians over rounds. */
export function runSearchBench() {
  const records = generateRecords();
  const total =
    records.stocks.length +
    records.batches.length +
    records.distributions.length +
    records.samples.length +
    records.incidents.length;
  const indexMs = median(Array.from({ length: 3 }, () => time(() => buildTraceIndex(records))));
  const index = buildTraceIndex(records);
  const texts = bareTexts(records);

  // A late delivery (scans far before its hits), a word of many incidents, and a miss (scans all).
  const queries = ["DIST-29987", "sobek", "zq-tidak-ada"];
  const ROUNDS = 7;
  const perQuery = queries.map((q) => {
    const keys = Array.from({ length: q.length }, (_, i) => q.slice(0, i + 1));
    const ms = keys.map((typed) => {
      searchTraceIndex(index, typed);
      return median(Array.from({ length: ROUNDS }, () => time(() => searchTraceIndex(index, typed))));
    });
    const bare = median(
      Array.from({ length: ROUNDS }, () => {
        const needle = q.toLowerCase();
        return time(() => {
          let n = 0;
          for (const t of texts) if (t.includes(needle)) n++;
          return n;
        });
      }),
    );
    return {
      query: q,
      keystrokes: keys.length,
      medianMs: median(ms),
      maxMs: Math.max(...ms),
      hits: searchTraceIndex(index, q).length,
      bareMs: bare,
    };
  });
  return { records: total, indexMs, perQuery };
}
