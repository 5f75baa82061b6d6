// Measures, in the real window, one incident traced through its whole chain with the reads the
// trace screen issues, on demo data and again with 100,000 lots, 20,000 batches and 30,000
// deliveries stored: the time and the host calls of each. Hands the figures back as a
// downloaded file and ends the program.
import { listAuditLogs } from "@/entities/audit-log";
import { getDistribution, seedDistributionsIfEmpty } from "@/entities/distribution";
import { listIncidents } from "@/entities/incident/api/repository";
import { listIngredientsByIds, seedIngredientsIfEmpty } from "@/entities/ingredient";
import { listStocksWithRefsByIds, seedStocksIfEmpty } from "@/entities/ingredient-stock";
import { seedMenusIfEmpty } from "@/entities/daily-menu";
import { listPhotosByEntity } from "@/entities/photo";
import { getBatch, listUsagesByBatch, seedBatchesIfEmpty } from "@/entities/production-batch";
import { getRecipe, seedRecipesIfEmpty } from "@/entities/recipe";
import { getSchool, seedSchoolsIfEmpty } from "@/entities/sekolah";
import { getProfile, seedSppgIfEmpty } from "@/entities/sppg";
import { seedSuppliersIfEmpty } from "@/entities/supplier";
import { db } from "@/shared/db";

type Bridge = { invoke: (cmd: string, args?: unknown) => Promise<unknown> };

// The bridge is frozen; every host call it makes is one POST to /__ipc/, counted here.
let calls = 0;
const realFetch = window.fetch.bind(window);
window.fetch = (input, init) => {
  if (String(input instanceof Request ? input.url : input).includes("/__ipc/")) calls++;
  return realFetch(input, init);
};

const BATCH = "BTC-20260508-001";
const RUNS = 7;
const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

/** The trace view's reads, in the order its hooks start them (independent ones together). */
async function trace() {
  const incident = (await listIncidents()).find((i) => i.id === "I-BENCH")!;
  const [school, delivery, batch] = await Promise.all([
    getSchool(incident.affectedSchoolId!),
    getDistribution(incident.relatedDistributionId!),
    getBatch(incident.relatedBatchId!),
  ]);
  const [recipe, usages, audit, profile, ...photos] = await Promise.all([
    getRecipe(batch!.recipeId),
    listUsagesByBatch(batch!.id),
    listAuditLogs(500),
    getProfile(),
    listPhotosByEntity("INCIDENT", incident.id),
    listPhotosByEntity("PRODUCTION", batch!.id),
    listPhotosByEntity("DISTRIBUTION", delivery!.id),
  ]);
  const [lots, ingredients] = await Promise.all([
    listStocksWithRefsByIds([...new Set(usages.map((u) => u.stockId))].sort()),
    listIngredientsByIds([...new Set(usages.map((u) => u.ingredientId))].sort()),
  ]);
  return { school, delivery, batch, recipe, usages, lots, ingredients, audit, profile, photos };
}

async function measure() {
  const times: number[] = [];
  let n = 0;
  let result: unknown;
  await trace();
  for (let i = 0; i < RUNS; i++) {
    calls = 0;
    const t0 = performance.now();
    result = await trace();
    times.push(performance.now() - t0);
    n = calls;
  }
  return { ms: median(times), calls: n, result: JSON.stringify(result) };
}

async function run() {
  for (const seed of [
    seedSppgIfEmpty,
    seedSchoolsIfEmpty,
    seedSuppliersIfEmpty,
    seedIngredientsIfEmpty,
    seedRecipesIfEmpty,
    seedStocksIfEmpty,
    seedMenusIfEmpty,
    seedBatchesIfEmpty,
    seedDistributionsIfEmpty,
  ])
    await seed();
  const now = Math.floor(Date.now() / 1000);
  const [delivery] = await db.select<{ id: string }>("SELECT id FROM distributions WHERE batch_id = $1 LIMIT 1", [
    BATCH,
  ]);
  await db.execute(
    `INSERT INTO incidents (id, incident_number, reported_at, type, severity, affected_school_id, related_distribution_id,
      related_batch_id, description, status, report_submitted_to_bgn, created_at, updated_at)
     VALUES ('I-BENCH', 'INC-BENCH', $1, 'KERACUNAN', 'HIGH', 'SDN-1101-011', $2, $3, 'Siswa mual', 'OPEN', 0, $1, $1)`,
    [now, delivery.id, BATCH],
  );
  await db.execute(
    `INSERT INTO batch_ingredient_usage (id, batch_id, stock_id, ingredient_id, quantity_used, unit, cost_at_usage, used_at)
     SELECT 'USE-B-' || s.id, $1, s.id, s.ingredient_id, 5, s.unit, 1000, $2 FROM ingredient_stocks s ORDER BY s.id LIMIT 4`,
    [BATCH, now],
  );
  const small = await measure();

  const t0 = performance.now();
  await db.execute(
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000),
       ing(id, k) AS (SELECT id, row_number() OVER (ORDER BY id) - 1 FROM ingredients),
       sup(id, k) AS (SELECT id, row_number() OVER (ORDER BY id) - 1 FROM suppliers)
     INSERT INTO ingredient_stocks (id, ingredient_id, supplier_id, batch_number, received_at, expiry_at, initial_quantity,
       remaining_quantity, unit, price_per_unit, total_cost, quality_check_passed, status, created_at, updated_at)
     SELECT 'LOT-B-' || i, ing.id, sup.id, 'BN-' || (i % 30000), $1 - i * 60, $1 + 86400 * 30,
       10, 5, 'kg', 10000, 100000, 1, 'AVAILABLE', $1, $1
     FROM n JOIN ing ON ing.k = i % (SELECT count(*) FROM ing) JOIN sup ON sup.k = i % (SELECT count(*) FROM sup)`,
    [now],
  );
  await db.execute(
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
     INSERT INTO production_batches (id, batch_number, daily_menu_id, recipe_id, planned_portions, status, scheduled_start_at, created_at, updated_at)
     SELECT 'B-B-' || i, 'BATCH-B-' || i, (SELECT daily_menu_id FROM production_batches WHERE id = $2),
       (SELECT recipe_id FROM production_batches WHERE id = $2), 300, 'COMPLETED', $1 - i * 3600, $1, $1 FROM n`,
    [now, BATCH],
  );
  await db.execute(
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)
     INSERT INTO distributions (id, distribution_number, batch_id, school_id, scheduled_departure, scheduled_arrival,
       portions_sent, status, created_at, updated_at)
     SELECT 'D-B-' || i, 'DIST-B-' || i, 'B-B-' || (1 + i % 20000), 'SDN-1101-011', $1 - i * 600, $1 - i * 600 + 1800,
       300, 'CONFIRMED', $1, $1 FROM n`,
    [now],
  );
  const seedMs = performance.now() - t0;
  const large = await measure();
  const counts = await db.select<{ lots: number; batches: number; deliveries: number }>(
    "SELECT (SELECT count(*) FROM ingredient_stocks) AS lots, (SELECT count(*) FROM production_batches) AS batches, " +
      "(SELECT count(*) FROM distributions) AS deliveries",
  );
  return {
    small: { ms: small.ms, calls: small.calls },
    large: { ms: large.ms, calls: large.calls },
    sameChain: small.result === large.result,
    seedMs,
    stored: counts[0],
  };
}

async function main() {
  let out: Record<string, unknown>;
  try {
    out = await run();
  } catch (e) {
    out = { error: e instanceof Error ? e.message : String(e) };
  }
  document.getElementById("log")!.textContent = JSON.stringify(out);
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([JSON.stringify(out)], { type: "application/json" }));
  a.download = "trace.json";
  a.click();
  await new Promise((r) => setTimeout(r, 1000));
  await (window as unknown as { __SORVEL_HOST__: Bridge }).__SORVEL_HOST__.invoke("plugin:process|exit", { code: 0 });
}

void main();
