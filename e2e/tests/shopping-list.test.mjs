// The shopping list on the product interface with demo data, the clock pinned on a Wednesday:
// the empty next week, this week's lines against a second count from the database, the CSV
// file (byte-order mark, CR LF), and the failure card when one read is refused.
import { readFileSync } from "node:fs";
import { listBar } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlSelect, waitForToast } from "../lib/harness.mjs";

test.describe.configure({ mode: "serial" });

const WEDNESDAY = "2026-05-13T10:00:00+07:00";
const wib = (day) => Date.parse(`2026-05-${day}T00:00:00+07:00`) / 1000;
const two = (v) => (Math.floor(v * 100 + 0.5) / 100).toFixed(2);

test.describe("shopping list", () => {
  test.use({ appOptions: { at: WEDNESDAY } });

  /** This week's lines to buy, counted a second way straight from the tables. */
  async function expectedLines(page) {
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

  test("next week has no menu: the empty state points to menu planning and the export is off", async ({
    page,
    server,
  }) => {
    await page.goto(`${server.origin}/shopping-list`);
    await expect(page.getByText("Belum ada menu untuk Minggu Depan")).toBeVisible();
    await expect(page.getByRole("link", { name: "Buka Menu Planning" })).toHaveAttribute(
      "href",
      "/operations/menu-planning",
    );
    await expect(page.getByRole("button", { name: "Ekspor CSV" })).toBeDisabled();
    await expect(page.locator("[data-chip='next-week']")).toHaveAttribute("aria-pressed", "true");
  });

  test("this week's lines, their figures and the CSV file", async ({ page, server, download }) => {
    await page.goto(`${server.origin}/shopping-list`);
    await page.locator("[data-chip='this-week']").click();
    const rows = page.locator("tr[data-ingredient-id]");
    await expect(rows.first()).toBeVisible();

    const want = await expectedLines(page);
    expect(want.length, "the demo week needs something to buy").toBeGreaterThan(0);
    await expect(rows).toHaveCount(want.length);
    for (const [i, l] of want.entries()) {
      await expect(rows.nth(i)).toHaveAttribute("data-ingredient-id", l.id);
      // Name, need, stock, to buy and cost: the first five cells.
      await expect(rows.nth(i).locator("td:nth-child(-n+5)")).toHaveText([
        l.name,
        `${two(l.needed)} ${l.unit}`,
        `${two(l.available)} ${l.unit}`,
        `${two(l.gap)} ${l.unit}`,
        l.cost === 0 ? "—" : `Rp ${Math.round(l.cost).toLocaleString("id-ID")}`,
      ]);
    }
    const [{ n }] = await sqlSelect(page, "SELECT COUNT(*) AS n FROM daily_menus WHERE date >= $1 AND date < $2", [
      wib(11),
      wib(18),
    ]);
    await expect(page.getByText(`${n} menu · ${want.length} bahan perlu dibeli`)).toBeVisible();
    await expect(page.getByText(`Belanja untuk Minggu Ini`)).toBeVisible();
    await expect(listBar(page, "Belanja untuk Minggu Ini")).toContainText(`${want.length} item`);
    await screenshotSet(page, "shopping-list");

    const csv = await download(page, () => page.getByRole("button", { name: "Ekspor CSV" }).click());
    // 10:00 WIB is 03:00 UTC, the same date.
    expect(csv.name).toBe("shopping-list-minggu-ini-2026-05-13.csv");
    await waitForToast(page, `${want.length} item diunduh ke ${csv.name}`);
    const bytes = readFileSync(csv.path);
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const text = bytes.subarray(3).toString("utf8");
    expect(text).toMatch(/\r\n$/);
    const lines = text.split("\r\n");
    expect(lines[0]).toBe("bahan,butuh,unit,sisa_stok,beli,harga_estimasi,supplier_saran,umkm_lokal");
    expect(lines).toHaveLength(want.length + 2);
    expect(lines[1]).toMatch(
      new RegExp(
        `^${want[0].name},${two(want[0].needed)},${want[0].unit},${two(want[0].available)},${two(want[0].gap)},${Math.round(want[0].cost)},`,
      ),
    );
    expect(lines[1]).toMatch(/,(Ya|Tidak)$/);
  });

  test("a refused read shows the failure card, no lines and no export", async ({ context, server }) => {
    const p = await context.newPage();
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
    await expect(p.locator(".ui-list-error", { hasText: "Gagal memuat data belanja" })).toBeVisible();
    await expect(p.locator("tr[data-ingredient-id]")).toHaveCount(0);
    await expect(p.getByText("Stok cukup untuk semua menu")).toHaveCount(0);
    await expect(p.getByRole("button", { name: "Ekspor CSV" })).toBeDisabled();
    await p.close();
  });
});
