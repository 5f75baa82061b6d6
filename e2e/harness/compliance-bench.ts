// Benchmark of the compliance checks in the page (loaded only by bench/compliance.mjs through the
// harness): a year of generated records with samples, menus and photos, the ten checks next to
// one plain pass over the same arrays.
import { complianceChecks, type ComplianceRecords } from "@/app/routes/reports/model";
import type { DailyMenuWithRecipe } from "@/entities/daily-menu";
import type { Photo } from "@/entities/photo";
import type { Recipe } from "@/entities/recipe";
import type { SampleBank } from "@/entities/sample-bank";
import { generateYear } from "./reports-bench";

const DAY = 86_400_000;
const YEAR_END = new Date(2026, 4, 8, 12).getTime();

function rng(seed: number) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

const DISHES = [
  "Nasi Ayam Bumbu Kuning",
  "Ikan Tongkol Balado",
  "Tempe Orek",
  "Rendang Sapi",
  "Telur Dadar",
  "Sayur Bening",
  "Tahu Bacem",
  "Lele Goreng",
];

export function generateComplianceYear() {
  const year = generateYear();
  const r = rng(7);
  const at = () => new Date(YEAR_END - Math.floor(r() * 365) * DAY - Math.floor(r() * DAY));
  const recipes = DISHES.map(
    (name, i) =>
      ({
        id: `R-${i}`,
        name,
        cuisine: i % 2 ? "Nusantara" : null,
        tags: i % 3 ? '["protein","lauk"]' : null,
        akgPercentage: 80 + i * 3,
      }) as Recipe,
  );
  const samples: SampleBank[] = Array.from({ length: 1000 }, (_, i) => {
    const storedAt = at();
    return {
      id: `SMP-${i}`,
      sampleNumber: `SMP-${i}`,
      batchId: `B-${i}`,
      recipeId: "R-0",
      storedAt,
      expiresAt: new Date(storedAt.getTime() + 3 * DAY),
      storageLocation: "Kulkas",
      storageTemperature: 4,
      weightGrams: 150,
      containerType: null,
      storedBy: null,
      testedAt: null,
      testResult: null,
      testLab: null,
      disposedAt: null,
      disposalReason: null,
      notes: null,
      status: r() < 0.3 ? "STORED" : "DISCARDED",
      createdAt: storedAt,
    } as SampleBank;
  });
  const menus: DailyMenuWithRecipe[] = Array.from({ length: 700 }, (_, i) => {
    const date = at();
    const recipe = r() < 0.95 ? recipes[i % recipes.length] : undefined;
    return {
      menu: {
        id: `DM-${i}`,
        date,
        recipeId: recipe?.id ?? "R-X",
        plannedPortions: 300,
        actualPortions: null,
        status: "APPROVED",
        notes: null,
        approvedAt: null,
        approvedBy: null,
        createdAt: date,
        updatedAt: date,
      },
      ...(recipe ? { recipe } : {}),
    } as DailyMenuWithRecipe;
  });
  const photos: Photo[] = Array.from({ length: 2000 }, (_, i) => {
    const uploadedAt = at();
    return {
      id: `IMG-${i}`,
      filename: `f${i}.jpg`,
      filePath: `photos/IMG-${i}.jpg`,
      thumbnailPath: null,
      mimeType: "image/jpeg",
      sizeBytes: 1000,
      width: null,
      height: null,
      sourceModule: r() < 0.5 ? "DISTRIBUTION" : "PRODUCTION",
      sourceEntityId: `D-${Math.floor(r() * 29_000)}`,
      caption: null,
      tags: null,
      takenAt: null,
      uploadedAt,
      uploadedBy: null,
      isCompressed: true,
    } as Photo;
  });
  const records: ComplianceRecords = {
    samples,
    batches: year.batches,
    distributions: year.distributions.map((e) => e.distribution),
    stocks: year.stocks,
    transactions: year.transactions,
    qcLogs: year.qcLogs,
    photos,
    menus,
    incidents: year.incidents,
  };
  return records;
}

/** One loop over every array, reading one field of each record: the floor any recompute pays. */
function plainPass(r: ComplianceRecords): number {
  let n = 0;
  for (const s of r.samples) n += s.storedAt.getTime() & 1;
  for (const b of r.batches) n += b.scheduledStartAt ? b.scheduledStartAt.getTime() & 1 : 0;
  for (const d of r.distributions) n += d.temperatureAtArrival ?? 0;
  for (const l of r.stocks) n += l.stock.totalCost;
  for (const t of r.transactions) n += t.date.getTime() & 1;
  for (const q of r.qcLogs) n += q.performedAt.getTime() & 1;
  for (const p of r.photos) n += p.uploadedAt.getTime() & 1;
  for (const m of r.menus) n += m.menu.date.getTime() & 1;
  for (const i of r.incidents) n += i.reportedAt.getTime() & 1;
  return n;
}

function median(xs: number[]): number {
  return [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
}

export function runComplianceBench(runs = 21) {
  const t0 = performance.now();
  const records = generateComplianceYear();
  const generateMs = performance.now() - t0;
  const now = new Date(YEAR_END);
  // Warm-up, so neither side pays for first compilation.
  complianceChecks(records, now);
  plainPass(records);
  const checks: number[] = [];
  const plain: number[] = [];
  let result = complianceChecks(records, now);
  for (let i = 0; i < runs; i++) {
    let s = performance.now();
    result = complianceChecks(records, now);
    checks.push(performance.now() - s);
    s = performance.now();
    plainPass(records);
    plain.push(performance.now() - s);
  }
  return {
    records: Object.fromEntries(Object.entries(records).map(([k, v]) => [k, (v as unknown[]).length])),
    generateMs,
    checksMs: median(checks),
    checksMaxMs: Math.max(...checks),
    plainMs: median(plain),
    passing: result.filter((c) => c.ok).length,
    lines: result.map((c) => `${c.ok ? "✓" : "·"} ${c.item}: ${c.detail}`),
  };
}
