#!/usr/bin/env node
// The bell and the notification centre over a year of data: about 5,000 lots over 60
// ingredients, 3,000 deliveries, 1,100 batches and 50 incidents, generated in the database
// from the demo rows. Chromium against the loopback test server (the same host core and
// SQLite layer as the desktop window, reached over POST /__ipc/), on a fresh `npm run build`:
//   npm run build && SORVEL_TESTSERVER=…/sorvel-testserver node bench/alerts.mjs
// Prints, median of 5 each (BENCH_RUNS to change): page shown → bell badge, bell click → centre list, a reload of the
// centre → its list, next to the four plain SELECTs of the bell's tables (in parallel, as the
// screen's queries run, and one after another).
import { fileURLToPath } from "node:url";
import { launchBrowser } from "../e2e/lib/browser.mjs";
import { sqlExecute, sqlSelect } from "../e2e/lib/harness.mjs";
import { startServer } from "../e2e/lib/server.mjs";

const RUNS = Number(process.env.BENCH_RUNS) || 5;
const WAIT = { timeout: 600000 };
const DIST = process.env.SORVEL_E2E_DIST ?? fileURLToPath(new URL("../dist", import.meta.url));
const DAY = 86400;

const server = await startServer({ dist: DIST });
const browser = await launchBrowser();
const page = await browser.context.newPage();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

/** Copies the table's first demo row `count` times, with per-column SQL expressions of n (1…count). */
async function generate(table, count, exprs) {
  const cols = (await sqlSelect(page, `PRAGMA table_info(${table})`)).map((c) => c.name);
  const select = cols.map((c) => exprs[c] ?? `t.${c}`).join(", ");
  const [written] = await sqlExecute(
    page,
    `WITH RECURSIVE cnt(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM cnt WHERE n < ${count}) ` +
      `INSERT INTO ${table} (${cols.join(", ")}) SELECT ${select} FROM cnt, (SELECT * FROM ${table} ORDER BY id LIMIT 1) t`,
  );
  if (written !== count) throw new Error(`${table}: ${written} of ${count} rows written`);
}

try {
  await page.goto(server.url);
  await page.waitForSelector("nav[aria-label='Menu'] a", { state: "attached", timeout: 60000 });
  const now = Math.floor(Date.now() / 1000);
  // Spread over the past year; a few lots still ahead, so the bell has every kind of count.
  await generate("ingredients", 60, {
    id: "'BING-' || n",
    name: "'Bahan Uji ' || n",
    min_stock_level: "CASE WHEN n % 4 = 0 THEN 0 ELSE 5 + n % 20 END",
  });
  await generate("ingredient_stocks", 5000, {
    id: "'BSTK-' || n",
    ingredient_id: "'BING-' || (1 + n % 60)",
    batch_number: "'BLOT-' || n",
    received_at: `${now} - (n % 365) * ${DAY}`,
    expiry_at: `${now} - (n % 365) * ${DAY} + 30 * ${DAY}`,
    remaining_quantity: "n % 40",
    status: "CASE WHEN n % 10 < 6 THEN 'DEPLETED' WHEN n % 10 < 8 THEN 'AVAILABLE' ELSE 'IN_USE' END",
  });
  await generate("production_batches", 1100, {
    id: "'BBTC-' || n",
    batch_number: "'BBATCH-' || n",
    scheduled_start_at: `${now} - (n % 365) * ${DAY}`,
    holding_time_start: `${now} - (n % 365) * ${DAY}`,
    holding_time_deadline: `${now} - (n % 365) * ${DAY} + 4 * 3600`,
    status: "CASE WHEN n % 200 = 0 THEN 'HOLDING' ELSE 'COMPLETED' END",
  });
  await generate("distributions", 3000, {
    id: "'BDST-' || n",
    distribution_number: "'BDIST-' || n",
    scheduled_departure: `${now} - (n % 365) * ${DAY} - 3600`,
    scheduled_arrival: `${now} - (n % 365) * ${DAY}`,
    temperature_at_arrival: "55 + n % 15",
  });
  const [incident] = await sqlSelect(page, "SELECT id FROM incidents LIMIT 1");
  if (!incident) {
    await sqlExecute(
      page,
      "INSERT INTO incidents (id, incident_number, reported_at, type, severity, description, status, report_submitted_to_bgn, created_at, updated_at) " +
        "VALUES ('BINC-0', 'BINC-0', $1, 'KELUHAN_RASA', 'LOW', 'Keluhan rasa', 'CLOSED', 0, $1, $1)",
      [now],
    );
  }
  await generate("incidents", 50, {
    id: "'BINC-' || n",
    incident_number: "'BINC-N-' || n",
    reported_at: `${now} - (n % 365) * ${DAY}`,
    severity: "CASE n % 4 WHEN 0 THEN 'LOW' WHEN 1 THEN 'MEDIUM' WHEN 2 THEN 'HIGH' ELSE 'CRITICAL' END",
    status: "CASE WHEN n % 5 = 0 THEN 'OPEN' ELSE 'CLOSED' END",
    description: "'Insiden uji ' || n",
  });
  const counts = {};
  for (const t of ["ingredients", "ingredient_stocks", "distributions", "production_batches", "incidents"]) {
    counts[t] = (await sqlSelect(page, `SELECT count(*) AS n FROM ${t}`))[0].n;
  }

  const plainParallel = [];
  const plainSerial = [];
  const queries = ["production_batches", "distributions", "incidents", "ingredient_stocks"].map(
    (t) => `SELECT * FROM ${t}`,
  );
  for (let i = 0; i < RUNS; i++) {
    const r = await page.evaluate(async (qs) => {
      const run = (q) =>
        window.__SORVEL_HOST__.invoke("plugin:sql|select", { db: "sqlite:sorvel.db", query: q, values: [] });
      let t0 = performance.now();
      await Promise.all(qs.map(run));
      const parallel = performance.now() - t0;
      t0 = performance.now();
      for (const q of qs) await run(q);
      return { parallel, serial: performance.now() - t0 };
    }, queries);
    plainParallel.push(r.parallel);
    plainSerial.push(r.serial);
  }

  // The bell's final count, from the same rules in SQL, so the timing waits for every list.
  const today = await page.evaluate(() => new Date().setHours(0, 0, 0, 0) / 1000);
  const t = Math.floor(Date.now() / 1000);
  const [expected] = await sqlSelect(
    page,
    `SELECT
      (SELECT count(*) FROM production_batches WHERE status IN ('HOLDING','DISTRIBUTING') AND holding_time_deadline IS NOT NULL
         AND CAST((holding_time_deadline - $1) / 60.0 AS INTEGER) - ((holding_time_deadline - $1) < 0 AND (holding_time_deadline - $1) % 60 != 0) <= 29)
      + (SELECT count(*) FROM incidents WHERE status NOT IN ('CLOSED','RESOLVED') AND severity IN ('HIGH','CRITICAL'))
      + (SELECT count(*) FROM distributions WHERE status IN ('DELIVERED','CONFIRMED') AND scheduled_arrival >= $2
           AND temperature_at_arrival IS NOT NULL AND temperature_at_arrival < 60)
      + (SELECT count(*) FROM ingredient_stocks s JOIN ingredients i ON i.id = s.ingredient_id
           WHERE s.status IN ('AVAILABLE','IN_USE') AND i.min_stock_level IS NOT NULL AND s.remaining_quantity <= i.min_stock_level)
      + (SELECT count(*) FROM ingredient_stocks WHERE status IN ('AVAILABLE','IN_USE') AND expiry_at <= $1 + 48 * 3600) AS n`,
    [t, today],
  );
  const label = `Notifikasi · ${expected.n} perlu perhatian`;

  const bell = [];
  const centreClick = [];
  const centreCold = [];
  for (let i = 0; i < RUNS; i++) {
    await page.goto(`${server.origin}/changelog`);
    await page.waitForSelector("a.shell-bell", WAIT);
    const shown = await page.evaluate(() => performance.now());
    await page.waitForFunction((l) => document.querySelector("a.shell-bell")?.getAttribute("aria-label") === l, label, {
      ...WAIT,
      polling: "raf",
    });
    bell.push((await page.evaluate(() => performance.now())) - shown);

    const t0 = await page.evaluate(() => {
      const t = performance.now();
      document.querySelector("a.shell-bell").click();
      return t;
    });
    await page.waitForSelector(".notif-card", WAIT);
    centreClick.push((await page.evaluate(() => performance.now())) - t0);

    await page.reload();
    await page.waitForSelector(".notif-layout", WAIT);
    const c0 = await page.evaluate(() => performance.now());
    await page.waitForSelector(".notif-card", WAIT);
    centreCold.push((await page.evaluate(() => performance.now())) - c0);
  }
  const alerts = await page.locator(".notif-card").count();

  const f = (ms) => `${ms.toFixed(0).padStart(6)} ms`;
  console.log(
    `Chromium against the test server; ${counts.ingredient_stocks} lots over ${counts.ingredients} ingredients, ` +
      `${counts.distributions} deliveries, ${counts.production_batches} batches, ${counts.incidents} incidents (median of ${RUNS})`,
  );
  console.log(`  four plain SELECTs, in parallel            ${f(median(plainParallel))}`);
  console.log(`  four plain SELECTs, one after another      ${f(median(plainSerial))}`);
  const ratio = (x) => (median(bell) / median(x)).toFixed(2);
  console.log(
    `  screen shown → bell badge "${expected.n}"          ${f(median(bell))}   ` +
      `${ratio(plainSerial)}x the SELECTs one after another, ${ratio(plainParallel)}x in parallel (goal <= 2x)`,
  );
  console.log(`  bell click → centre list drawn             ${f(median(centreClick))}   (${alerts} alerts listed)`);
  console.log(`  centre reloaded: frame → list drawn        ${f(median(centreCold))}`);
} finally {
  await browser.close().catch(() => {});
  await server.stop().catch(() => {});
}
