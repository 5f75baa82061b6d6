// The trends screen on the product interface: demo data at a fixed clock, then a start with no
// records, where every chart shows its empty box.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, openApp } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect } from "../lib/harness.mjs";

const AT = "2026-05-13T10:00:00+07:00";

async function openInsights(page, server) {
  await page.goto(`${server.origin}/insights`);
  await page.waitForSelector(".ins-stat");
}

const stats = (page) =>
  page.$$eval(".ins-stat", (cards) =>
    cards.map((c) => [
      c.querySelector(".ins-stat__label").textContent,
      c.querySelector(".ins-stat__value").textContent,
      c.querySelector(".ins-stat__delta")?.textContent ?? null,
    ]),
  );

describe("operational trends", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp({ at: AT }));
  });

  after(() => closeApp({ server, browser }));

  test("demo data: the figures follow the stored records and the charts draw", async () => {
    await openInsights(page, server);
    await page.waitForFunction(() => document.querySelectorAll("svg.ins-chart").length > 0);
    // The headline portions are the started batches of the last 30 days, read back by SQL.
    const from = Date.parse("2026-04-14T00:00:00+07:00") / 1000;
    const [row] = await sqlSelect(
      page,
      "SELECT COALESCE(SUM(COALESCE(actual_portions, planned_portions)), 0) AS n FROM production_batches WHERE actual_start_at IS NOT NULL AND actual_start_at >= $1",
      [from],
    );
    const figures = await stats(page);
    assert.deepEqual(
      figures.map((f) => f[0]),
      ["Porsi 30 hari", "Biaya 30 hari", "On-Time Delivery", "Biaya / Porsi"],
    );
    assert.equal(figures[0][1], new Intl.NumberFormat("id-ID").format(row.n));
    assert.match(figures[2][1], /^\d+%$/);
    const titles = await page.$$eval("svg.ins-chart > title", (ts) => ts.map((t) => t.textContent));
    assert.ok(titles.includes("Porsi per hari"), titles.join());
    await screenshotSet(page, "insights");

    // A batch started today moves the figure at once.
    await sqlExecute(
      page,
      "UPDATE production_batches SET actual_start_at = $1, actual_portions = COALESCE(actual_portions, planned_portions) WHERE id = (SELECT id FROM production_batches WHERE actual_start_at IS NULL LIMIT 1)",
      [Date.parse(AT) / 1000],
    );
    await page.reload();
    await page.waitForSelector(".ins-stat");
    const [after] = await sqlSelect(
      page,
      "SELECT COALESCE(SUM(COALESCE(actual_portions, planned_portions)), 0) AS n FROM production_batches WHERE actual_start_at IS NOT NULL AND actual_start_at >= $1",
      [from],
    );
    await page.waitForFunction(
      (n) => document.querySelector(".ins-stat .ins-stat__value")?.textContent === n,
      new Intl.NumberFormat("id-ID").format(after.n),
    );
  });

  test("no records: zeros without deltas and four empty boxes", async () => {
    for (const table of [
      "batch_ingredient_usage",
      "distributions",
      "sample_banks",
      "incidents",
      "production_batches",
      "transactions",
    ]) {
      await sqlExecute(page, `DELETE FROM ${table}`);
    }
    // Without this the next start would seed the demo records again.
    await page.evaluate(() => localStorage.setItem("sorvel.bootstrap.seedSkip", "true"));
    await page.reload();
    await openInsights(page, server);
    await page.waitForFunction(() => document.querySelectorAll(".ins-chart__empty").length === 4);
    assert.deepEqual(await stats(page), [
      ["Porsi 30 hari", "0", null],
      ["Biaya 30 hari", "Rp 0", null],
      ["On-Time Delivery", "0%", null],
      ["Biaya / Porsi", "Rp 0", null],
    ]);
    await screenshotSet(page, "insights-empty");
  });
});
