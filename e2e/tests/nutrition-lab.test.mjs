// The nutrition lab on the product interface with demo data, the clock pinned on a Wednesday:
// the week's day scores and summary under two age groups, the saved-score pill that stays,
// the recipe profile and the protein variety.
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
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

test.describe.configure({ mode: "serial" });

test.describe("nutrition lab", () => {
  test.use({ appOptions: { at: WEDNESDAY } });

  /** Expected day scores Monday..Sunday for a group, from the stored per-portion values. */
  async function expectedDays(page, group) {
    // The demo week's seven menus, read once they are all stored.
    let rows;
    await expect
      .poll(
        async () =>
          (rows = await sqlSelect(
            page,
            "SELECT m.date AS date, r.calories_per_portion AS kcal, r.protein_per_portion AS protein, " +
              "r.iron_per_portion AS iron, r.vit_a_per_portion AS vitA FROM daily_menus m JOIN recipes r ON r.id = m.recipe_id " +
              "WHERE m.date >= $1 AND m.date < $2",
            [wib(11), wib(18)],
          )).length,
      )
      .toBe(7);
    return Array.from({ length: 7 }, (_, i) => {
      const day = rows.filter((r) => r.date === wib(11) + i * 86400);
      if (day.length === 0) return null;
      return half(day.reduce((s, r) => s + score(r, TARGETS[group]), 0) / day.length);
    });
  }

  /** The seven day columns show these scores; a day without one (null) shows none. */
  async function expectBars(page, days) {
    const cols = page.locator(".lab-bars__col");
    await expect(cols).toHaveCount(days.length);
    for (const [i, s] of days.entries()) {
      const label = cols.nth(i).locator(".lab-bars__score");
      if (s === null) await expect(label).toHaveCount(0);
      else await expect(label.first()).toHaveText(`${s}%`);
    }
  }

  test("the week's scores follow the chosen age group; the saved score does not", async ({ page, server }) => {
    await page.goto(`${server.origin}/nutrition/lab`);
    await expect(page.locator(".lab-bars__col").first()).toBeVisible();
    await expect(page.locator(".lab-profile__meta")).toBeVisible();

    const sd = await expectedDays(page, "SD");
    await expectBars(page, sd);
    const sdScored = sd.filter((s) => s !== null);
    const sdWeek = half(sdScored.reduce((a, b) => a + b, 0) / sdScored.length);
    await expect(page.locator(".lab-ring__score")).toHaveText(`${sdWeek}%`);
    const sdPass = sdScored.filter((s) => s >= 90).length;
    await expect(page.getByTestId("lab-summary-line")).toHaveText(
      new RegExp(`^\\s*${sdPass} dari ${sdScored.length} hari memenuhi minimum 90% AKG`),
    );
    await expect(page.getByTestId("lab-pass-days").locator(".lab-figure__value")).toHaveText(
      `${sdPass}/${sdScored.length}`,
    );
    // A day without a menu is a grey stub with its tooltip.
    await expect(page.locator(".lab-bars__col[data-day-index='0'] .lab-bars__bar--none")).toHaveAttribute(
      "title",
      "Belum ada menu",
    );

    // The first active recipe by name is the one on show, with its stored score.
    let first;
    await expect
      .poll(
        async () =>
          ([first] = await sqlSelect(
            page,
            "SELECT akg_percentage AS s, name FROM recipes WHERE is_active = 1 ORDER BY name ASC LIMIT 1",
          )).length,
      )
      .toBe(1);
    const saved = `AKG ${half(first.s)}% (saved)`;
    await expect(page.locator("select[aria-label='Resep']")).not.toHaveValue("");
    await expect(page.locator(".lab-profile__meta .ui-pill")).toHaveText(saved);
    await expect(page.locator(".lab-profile__meta span").first()).toHaveText("Target: SD per porsi");
    await screenshotSet(page, "nutrition-lab");

    await page.getByLabel("Kelompok umur").selectOption("SMA");
    const sma = await expectedDays(page, "SMA");
    await expectBars(page, sma);
    // Every day with a menu scores lower against the older group's targets.
    const scoredDays = sd.map((s, i) => [i, s, sma[i]]).filter(([, s]) => s !== null);
    for (const [i, s, m] of scoredDays) expect(m, `day ${i} lower under SMA`).toBeLessThan(s);
    await expect(page.locator(".lab-summary h2")).toContainText("Pemenuhan AKG di bawah target");
    await expect(page.getByTestId("lab-summary")).toHaveClass(/lab-summary--warn/);
    await expect(page.locator(".lab-profile__meta .ui-pill")).toHaveText(saved);
    await expect(page.locator(".lab-profile__meta span").first()).toHaveText("Target: SMA per porsi");
  });

  test("the protein variety counts the demo menus by family", async ({ page, server }) => {
    await page.goto(`${server.origin}/nutrition/lab`);
    const rows = page.locator(".lab-variety__row");
    await expect(rows.first()).toBeVisible();
    // Ayam (2 menus of the Nasi Ayam recipe), Telur (1), Tempe / Tahu (1) in the demo week.
    for (const [family, count] of [
      ["Ayam", "2×"],
      ["Telur", "1×"],
      ["Tempe / Tahu", "1×"],
    ]) {
      await expect(page.locator(`.lab-variety__row[data-family='${family}'] .lab-variety__count`)).toHaveText(count);
    }
    await expect(rows.first()).toHaveAttribute("data-family", "Ayam");
    await expect(
      page.getByText("Variasi rendah — target ≥4 jenis protein/2 minggu untuk pencegahan stunting."),
    ).toBeVisible();
    await expect(page.getByTestId("lab-kinds").locator(".lab-figure__value")).toHaveText("3/6");
  });
});
