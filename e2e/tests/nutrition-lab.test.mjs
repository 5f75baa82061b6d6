// The nutrition lab on the product interface with demo data, the clock pinned on a Wednesday:
// the week's day scores and summary under two age groups, the saved-score pill that stays,
// the recipe profile and the protein variety.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, openApp } from "../lib/app.mjs";
import { screenshotSet } from "../lib/browser.mjs";
import { sqlSelect } from "../lib/harness.mjs";

const WEDNESDAY = "2026-05-13T10:00:00+07:00";
const wib = (day) => Date.parse(`2026-05-${day}T00:00:00+07:00`) / 1000;
const TARGETS = {
  SD: { kcal: 700, protein: 25, iron: 8, vitA: 450 },
  SMA: { kcal: 900, protein: 35, iron: 11, vitA: 520 },
};
const half = (v) => Math.floor(v + 0.5);
const score = (r, t) =>
  Math.min(
    200,
    half(
      (((r.kcal ?? 0) / t.kcal + (r.protein ?? 0) / t.protein + (r.iron ?? 0) / t.iron + (r.vitA ?? 0) / t.vitA) / 4) *
        100,
    ),
  );

describe("nutrition lab", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp({ at: WEDNESDAY }));
  });

  after(() => closeApp({ server, browser }));

  /** Expected day scores Monday..Sunday for a group, from the stored per-portion values. */
  async function expectedDays(group) {
    const rows = await sqlSelect(
      page,
      "SELECT m.date AS date, r.calories_per_portion AS kcal, r.protein_per_portion AS protein, " +
        "r.iron_per_portion AS iron, r.vit_a_per_portion AS vitA FROM daily_menus m JOIN recipes r ON r.id = m.recipe_id " +
        "WHERE m.date >= $1 AND m.date < $2",
      [wib(11), wib(18)],
    );
    return Array.from({ length: 7 }, (_, i) => {
      const day = rows.filter((r) => r.date === wib(11) + i * 86400);
      if (day.length === 0) return null;
      return half(day.reduce((s, r) => s + score(r, TARGETS[group]), 0) / day.length);
    });
  }

  const barTexts = () =>
    page.$$eval(".lab-bars__col", (cols) => cols.map((c) => c.querySelector(".lab-bars__score")?.textContent ?? null));

  test("the week's scores follow the chosen age group; the saved score does not", async () => {
    await page.goto(`${server.origin}/nutrition/lab`);
    await page.waitForSelector(".lab-bars__col");
    await page.locator(".lab-profile__meta").waitFor();

    const sd = await expectedDays("SD");
    assert.deepEqual(
      await barTexts(),
      sd.map((s) => (s === null ? null : `${s}%`)),
    );
    const sdScored = sd.filter((s) => s !== null);
    const sdWeek = half(sdScored.reduce((a, b) => a + b, 0) / sdScored.length);
    assert.equal(await page.locator(".lab-ring__score").innerText(), `${sdWeek}%`);
    const sdPass = sdScored.filter((s) => s >= 90).length;
    assert.match(
      await page.getByTestId("lab-summary-line").innerText(),
      new RegExp(`^${sdPass} dari ${sdScored.length} hari memenuhi minimum 90% AKG`),
    );
    assert.equal(
      await page.getByTestId("lab-pass-days").locator(".lab-figure__value").innerText(),
      `${sdPass}/${sdScored.length}`,
    );
    // A day without a menu is a grey stub with its tooltip.
    assert.equal(
      await page.locator(".lab-bars__col[data-day-index='0'] .lab-bars__bar--none").getAttribute("title"),
      "Belum ada menu",
    );

    const [first] = await sqlSelect(
      page,
      "SELECT akg_percentage AS s, name FROM recipes WHERE is_active = 1 ORDER BY name ASC LIMIT 1",
    );
    const saved = `AKG ${half(first.s)}% (saved)`;
    assert.equal((await page.locator("select[aria-label='Resep']").inputValue()) !== "", true);
    assert.equal(await page.locator(".lab-profile__meta .ui-pill").innerText(), saved);
    assert.equal(await page.locator(".lab-profile__meta span").first().innerText(), "Target: SD per porsi");
    await screenshotSet(page, "nutrition-lab");

    await page.getByLabel("Kelompok umur").selectOption("SMA");
    const sma = await expectedDays("SMA");
    await page.waitForFunction(
      (want) =>
        [...document.querySelectorAll(".lab-bars__col")]
          .map((c) => c.querySelector(".lab-bars__score")?.textContent ?? null)
          .join() === want,
      sma.map((s) => (s === null ? "" : `${s}%`)).join(),
    );
    sd.forEach((s, i) => {
      if (s !== null) assert.ok(sma[i] < s, `day ${i} lower under SMA`);
    });
    assert.match(await page.locator(".lab-summary h2").innerText(), /Pemenuhan AKG di bawah target/);
    assert.match(await page.getByTestId("lab-summary").getAttribute("class"), /lab-summary--warn/);
    assert.equal(await page.locator(".lab-profile__meta .ui-pill").innerText(), saved);
    assert.equal(await page.locator(".lab-profile__meta span").first().innerText(), "Target: SMA per porsi");
  });

  test("the protein variety counts the demo menus by family", async () => {
    await page.goto(`${server.origin}/nutrition/lab`);
    await page.waitForSelector(".lab-variety__row");
    const rows = await page.$$eval(".lab-variety__row", (rs) =>
      rs.map((r) => [r.dataset.family, r.querySelector(".lab-variety__count").textContent]),
    );
    // Ayam (2 menus of the Nasi Ayam recipe), Telur (1), Tempe / Tahu (1) in the demo week.
    const counts = Object.fromEntries(rows);
    assert.equal(counts.Ayam, "2×");
    assert.equal(counts.Telur, "1×");
    assert.equal(counts["Tempe / Tahu"], "1×");
    assert.equal(rows[0][0], "Ayam");
    await page.getByText("Variasi rendah — target ≥4 jenis protein/2 minggu untuk pencegahan stunting.").waitFor();
    assert.equal(await page.getByTestId("lab-kinds").locator(".lab-figure__value").innerText(), "3/6");
  });
});
