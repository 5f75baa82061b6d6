// The shopping list on the product interface with demo data, the clock pinned on a Wednesday:
// the empty next week, this week's lines against a second count from the database, the CSV
// file (byte-order mark, CR LF), and the failure card when one read is refused.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { closeApp, openApp } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { sqlSelect, waitForToast } from "../lib/harness.mjs";

const WEDNESDAY = "2026-05-13T10:00:00+07:00";
const wib = (day) => Date.parse(`2026-05-${day}T00:00:00+07:00`) / 1000;
const two = (v) => (Math.floor(v * 100 + 0.5) / 100).toFixed(2);

describe("shopping list", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp({ at: WEDNESDAY }));
  });

  after(() => closeApp({ server, browser }));

  /** This week's lines to buy, counted a second way straight from the tables. */
  async function expectedLines() {
    const demand = await sqlSelect(
      page,
      "SELECT ri.ingredient_id AS id, ri.unit AS unit, " +
        "SUM(ri.quantity * m.planned_portions * 1.0 / CASE WHEN r.base_serving_size > 0 THEN r.base_serving_size ELSE 1 END) AS needed, " +
        "MIN(m.date) AS d FROM daily_menus m JOIN recipes r ON r.id = m.recipe_id " +
        "JOIN recipe_ingredients ri ON ri.recipe_id = r.id WHERE m.date >= $1 AND m.date < $2 GROUP BY ri.ingredient_id",
      [wib(11), wib(18)],
    );
    const lines = [];
    for (const d of demand) {
      const [{ s }] = await sqlSelect(
        page,
        "SELECT COALESCE(SUM(remaining_quantity), 0) AS s FROM ingredient_stocks WHERE ingredient_id = $1 AND status IN ('AVAILABLE','IN_USE')",
        [d.id],
      );
      const [ing] = await sqlSelect(page, "SELECT name, average_price_per_unit AS p FROM ingredients WHERE id = $1", [
        d.id,
      ]);
      const gap = Math.max(0, d.needed - s);
      if (gap > 0)
        lines.push({
          id: d.id,
          name: ing.name,
          needed: d.needed,
          available: s,
          gap,
          cost: gap * (ing.p ?? 0),
          unit: d.unit,
        });
    }
    return lines.sort((a, b) => b.gap - a.gap);
  }

  test("next week has no menu: the empty state points to menu planning and the export is off", async () => {
    await page.goto(`${server.origin}/shopping-list`);
    await page.getByText("Belum ada menu untuk Minggu Depan").waitFor();
    assert.equal(
      await page.getByRole("link", { name: "Buka Menu Planning" }).getAttribute("href"),
      "/operations/menu-planning",
    );
    assert.equal(await page.getByRole("button", { name: "Ekspor CSV" }).isDisabled(), true);
    assert.equal(await page.locator("[data-chip='next-week']").getAttribute("aria-pressed"), "true");
  });

  test("this week's lines, their figures and the CSV file", async () => {
    await page.goto(`${server.origin}/shopping-list`);
    await page.locator("[data-chip='this-week']").click();
    await page.waitForSelector("tr[data-ingredient-id]");

    const want = await expectedLines();
    assert.ok(want.length > 0, "the demo week needs something to buy");
    const rows = await page.$$eval("tr[data-ingredient-id]", (trs) =>
      trs.map((tr) => [
        tr.dataset.ingredientId,
        ...[...tr.querySelectorAll("td")].slice(0, 5).map((td) => td.textContent.trim()),
      ]),
    );
    assert.deepEqual(
      rows,
      want.map((l) => [
        l.id,
        l.name,
        `${two(l.needed)} ${l.unit}`,
        `${two(l.available)} ${l.unit}`,
        `${two(l.gap)} ${l.unit}`,
        l.cost === 0 ? "—" : `Rp ${Math.round(l.cost).toLocaleString("id-ID")}`,
      ]),
    );
    const [{ n }] = await sqlSelect(page, "SELECT COUNT(*) AS n FROM daily_menus WHERE date >= $1 AND date < $2", [
      wib(11),
      wib(18),
    ]);
    await page.getByText(`${n} menu · ${want.length} bahan perlu dibeli`).waitFor();
    await page.getByText(`Belanja untuk Minggu Ini`).waitFor();
    await page
      .locator(".shop-table .ui-pill", { hasText: `${want.length} item` })
      .first()
      .waitFor();
    await screenshotSet(page, "shopping-list");

    const dir = mkdtempSync(path.join(tmpdir(), "sorvel-shop-"));
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Ekspor CSV" }).click(),
    ]);
    // 10:00 WIB is 03:00 UTC, the same date.
    const name = download.suggestedFilename();
    assert.equal(name, "shopping-list-minggu-ini-2026-05-13.csv");
    await waitForToast(page, `${want.length} item diunduh ke ${name}`);
    const file = path.join(dir, name);
    await download.saveAs(file);
    const bytes = readFileSync(file);
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const text = bytes.subarray(3).toString("utf8");
    assert.ok(text.endsWith("\r\n"));
    const lines = text.split("\r\n");
    assert.equal(lines[0], "bahan,butuh,unit,sisa_stok,beli,harga_estimasi,supplier_saran,umkm_lokal");
    assert.equal(lines.length, want.length + 2);
    assert.match(
      lines[1],
      new RegExp(
        `^${want[0].name},${two(want[0].needed)},${want[0].unit},${two(want[0].available)},${two(want[0].gap)},${Math.round(want[0].cost)},`,
      ),
    );
    assert.match(lines[1], /,(Ya|Tidak)$/);
  });

  test("a refused read shows the failure card, no lines and no export", async () => {
    const p = await browser.context.newPage();
    await p.route(
      (url) => url.pathname.startsWith("/__ipc/"),
      async (route) => {
        const body = route.request().postData() ?? "";
        if (body.includes("FROM ingredient_stocks")) return route.abort();
        return route.continue();
      },
    );
    await p.goto(`${server.origin}/shopping-list`);
    await p.locator("[data-chip='this-week']").click();
    await p.locator(".ui-list-error", { hasText: "Gagal memuat data belanja" }).waitFor();
    assert.equal(await p.locator("tr[data-ingredient-id]").count(), 0);
    assert.equal(await p.getByText("Stok cukup untuk semua menu").count(), 0);
    assert.equal(await p.getByRole("button", { name: "Ekspor CSV" }).isDisabled(), true);
    await p.close();
  });
});
