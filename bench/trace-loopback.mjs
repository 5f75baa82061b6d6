#!/usr/bin/env node
// One incident traced through its whole chain (school, delivery, batch, recipe, lot usages, lots
// with ingredient and supplier, ingredients, photos, audit timeline) with the reads the trace
// screen issues, on demo data and again with 100,000 lots, 20,000 batches and 30,000 deliveries
// stored: the time and the host calls of each, next to the whole-list reads that the chain's
// lots, deliveries, ingredients and suppliers would otherwise need.
// Runs against the loopback test server (build/host/testserver), not the desktop window: the
// same host core and SQLite layer, reached over POST /__ipc/ instead of the web view's bridge.
// Usage: node bench/trace.mjs   (build the test server first)
import { performance } from "node:perf_hooks";
import { startBenchHost } from "./lib/host.mjs";

const DB = "sqlite:sorvel.db";
const { load, host, stop } = await startBenchHost();

// Count every host call the page's adapter makes.
const calls = [];
globalThis.window = {
  __SORVEL_HOST__: {
    invoke: (cmd, args, options) => {
      calls.push(cmd);
      return host.invoke(cmd, args, options);
    },
    convertFileSrc: (p) => p,
  },
};
const sql = (query, values = []) => host.invoke("plugin:sql|execute", { db: DB, query, values });

const m = {
  sppg: await load("/src/entities/sppg/index.ts"),
  school: await load("/src/entities/sekolah/index.ts"),
  supplier: await load("/src/entities/supplier/index.ts"),
  ingredient: await load("/src/entities/ingredient/index.ts"),
  recipe: await load("/src/entities/recipe/index.ts"),
  stock: await load("/src/entities/ingredient-stock/index.ts"),
  menu: await load("/src/entities/daily-menu/index.ts"),
  batch: await load("/src/entities/production-batch/index.ts"),
  dist: await load("/src/entities/distribution/index.ts"),
  incident: await load("/src/entities/incident/api/repository.ts"),
  photo: await load("/src/entities/photo/index.ts"),
  audit: await load("/src/entities/audit-log/index.ts"),
};

const BATCH = "BTC-20260508-001";
const now = Math.floor(Date.now() / 1000);

/** The reads of the trace view, in the order its hooks start them (independent ones together). */
async function trace() {
  const incidents = await m.incident.listIncidents();
  const incident = incidents.find((i) => i.id === "I-BENCH");
  const [school, delivery, batch] = await Promise.all([
    m.school.getSchool(incident.affectedSchoolId),
    m.dist.getDistribution(incident.relatedDistributionId),
    m.batch.getBatch(incident.relatedBatchId),
  ]);
  const [recipe, usages, audit, profile, incidentPhotos, batchPhotos, deliveryPhotos] = await Promise.all([
    m.recipe.getRecipe(batch.recipeId),
    m.batch.listUsagesByBatch(batch.id),
    m.audit.listAuditLogs(500),
    m.sppg.getProfile(),
    m.photo.listPhotosByEntity("INCIDENT", incident.id),
    m.photo.listPhotosByEntity("PRODUCTION", batch.id),
    m.photo.listPhotosByEntity("DISTRIBUTION", delivery.id),
  ]);
  const [lots, ingredients] = await Promise.all([
    m.stock.listStocksWithRefsByIds([...new Set(usages.map((u) => u.stockId))].sort()),
    m.ingredient.listIngredientsByIds([...new Set(usages.map((u) => u.ingredientId))].sort()),
  ]);
  return {
    school,
    delivery,
    batch,
    recipe,
    usages,
    lots,
    ingredients,
    audit,
    profile,
    photos: [incidentPhotos, batchPhotos, deliveryPhotos],
  };
}

/** The whole lists the chain would read to find the same few records. */
async function wholeLists() {
  const [lots, deliveries, ingredients, suppliers] = await Promise.all([
    m.stock.listStocksWithRefs(),
    m.dist.listDistributions(),
    m.ingredient.listIngredients(),
    m.supplier.listSuppliers(),
  ]);
  return { lots, deliveries, ingredients, suppliers };
}

async function measure(f, runs = 7) {
  const times = [];
  let result;
  let n = 0;
  for (let i = 0; i < runs; i++) {
    calls.length = 0;
    const t0 = performance.now();
    result = await f();
    times.push(performance.now() - t0);
    n = calls.length;
  }
  return { ms: times.sort((a, b) => a - b)[Math.floor(runs / 2)], calls: n, result };
}

const log = console.info;
try {
  console.info = () => {};
  for (const seed of [
    m.sppg.seedSppgIfEmpty,
    m.school.seedSchoolsIfEmpty,
    m.supplier.seedSuppliersIfEmpty,
    m.ingredient.seedIngredientsIfEmpty,
    m.recipe.seedRecipesIfEmpty,
    m.stock.seedStocksIfEmpty,
    m.menu.seedMenusIfEmpty,
    m.batch.seedBatchesIfEmpty,
    m.dist.seedDistributionsIfEmpty,
  ])
    await seed();
  console.info = log;

  // The traced incident: school, delivery and batch named; the batch used four lots.
  const [delivery] = await host.invoke("plugin:sql|select", {
    db: DB,
    query: "SELECT id FROM distributions WHERE batch_id = $1 LIMIT 1",
    values: [BATCH],
  });
  await sql(
    `INSERT INTO incidents (id, incident_number, reported_at, type, severity, affected_school_id, related_distribution_id,
      related_batch_id, description, status, report_submitted_to_bgn, created_at, updated_at)
     VALUES ('I-BENCH', 'INC-BENCH', $1, 'KERACUNAN', 'HIGH', 'SDN-1101-011', $2, $3, 'Siswa mual', 'OPEN', 0, $1, $1)`,
    [now, delivery.id, BATCH],
  );
  await sql(
    `INSERT INTO batch_ingredient_usage (id, batch_id, stock_id, ingredient_id, quantity_used, unit, cost_at_usage, used_at)
     SELECT 'USE-B-' || s.id, $1, s.id, s.ingredient_id, 5, s.unit, 1000, $2 FROM ingredient_stocks s ORDER BY s.id LIMIT 4`,
    [BATCH, now],
  );

  const small = await measure(trace);
  const smallLists = await measure(wholeLists, 3);

  // The stored volume: lots, batches and deliveries in bulk, by the database itself.
  let t0 = performance.now();
  await sql(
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
  await sql(
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
     INSERT INTO production_batches (id, batch_number, daily_menu_id, recipe_id, planned_portions, status, scheduled_start_at, created_at, updated_at)
     SELECT 'B-B-' || i, 'BATCH-B-' || i, (SELECT daily_menu_id FROM production_batches WHERE id = $2),
       (SELECT recipe_id FROM production_batches WHERE id = $2), 300, 'COMPLETED', $1 - i * 3600, $1, $1 FROM n`,
    [now, BATCH],
  );
  await sql(
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)
     INSERT INTO distributions (id, distribution_number, batch_id, school_id, scheduled_departure, scheduled_arrival,
       portions_sent, status, created_at, updated_at)
     SELECT 'D-B-' || i, 'DIST-B-' || i, 'B-B-' || (1 + i % 20000), 'SDN-1101-011', $1 - i * 600, $1 - i * 600 + 1800,
       300, 'CONFIRMED', $1, $1 FROM n`,
    [now],
  );
  const seedMs = performance.now() - t0;

  const large = await measure(trace);
  // The loopback server may refuse a reply this large; the comparison then says so.
  const largeLists = await measure(wholeLists, 1).catch((e) => ({ error: e.message }));

  const same = JSON.stringify(small.result) === JSON.stringify(large.result);
  // The chain's lots as the whole-list reads find them: the same records.
  const byId = new Map(smallLists.result.lots.map((l) => [l.stock.id, l]));
  const sameLots =
    JSON.stringify(small.result.lots) === JSON.stringify(small.result.lots.map((l) => byId.get(l.stock.id)));
  const f = (r) =>
    r.error ? `failed: ${r.error}` : `${r.ms.toFixed(1).padStart(8)} ms  ${String(r.calls).padStart(3)} host calls`;
  console.log(
    "incident traced: school, delivery, batch, recipe, 4 lot usages, lots + suppliers, ingredients, 3 photo reads, 500 audit rows",
  );
  console.log(`demo data                          ${f(small)}`);
  console.log(`  whole lists instead (lots, deliveries, ingredients, suppliers) ${f(smallLists)}`);
  console.log(`+100,000 lots, 20,000 batches, 30,000 deliveries (stored in ${(seedMs / 1000).toFixed(1)} s)`);
  console.log(`  trace                            ${f(large)}   (goal ≤ 100 ms, calls unchanged)`);
  console.log(`  whole lists instead (lots, deliveries, ingredients, suppliers) ${f(largeLists)}`);
  console.log(
    `same chain at both volumes: ${same ? "yes" : "NO"}; lots equal to the whole-list lookup: ${sameLots ? "yes" : "NO"}`,
  );
} finally {
  console.info = log;
  await stop();
}
