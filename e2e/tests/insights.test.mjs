// The trends screen on the product interface: demo data at a fixed clock, then a start with no
// records, where every chart shows its empty box.
import { screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect } from "../lib/harness.mjs";

const AT = "2026-05-13T10:00:00+07:00";

test.describe.configure({ mode: "serial" });

async function openInsights(page, server) {
  await page.goto(`${server.origin}/insights`);
  await expect(page.locator(".ins-stat").first()).toBeVisible();
}

const statLabels = (page) => page.locator(".ins-stat .ins-stat__label");
const statValues = (page) => page.locator(".ins-stat .ins-stat__value");

test.describe("operational trends", () => {
  test.use({ appOptions: { at: AT } });

  test("demo data: the figures follow the stored records and the charts draw", async ({ page, server }) => {
    await openInsights(page, server);
    await expect(page.locator("svg.ins-chart").first()).toBeAttached();
    // The headline portions are the started batches of the last 30 days, read back by SQL.
    const from = Date.parse("2026-04-14T00:00:00+07:00") / 1000;
    const portions = async () =>
      (
        await sqlSelect(
          page,
          "SELECT COALESCE(SUM(COALESCE(actual_portions, planned_portions)), 0) AS n FROM production_batches WHERE actual_start_at IS NOT NULL AND actual_start_at >= $1",
          [from],
        )
      )[0].n;
    const format = (n) => new Intl.NumberFormat("id-ID").format(n);
    await expect(statLabels(page)).toHaveText(["Porsi 30 hari", "Biaya 30 hari", "On-Time Delivery", "Biaya / Porsi"]);
    await expect(statValues(page).nth(0)).toHaveText(format(await portions()));
    await expect(statValues(page).nth(2)).toHaveText(/^\d+%$/);
    await expect(page.locator("svg.ins-chart > title")).toContainText([/^Porsi per hari$/]);
    await screenshotSet(page, "insights");

    // A batch started today moves the figure at once.
    await sqlExecute(
      page,
      "UPDATE production_batches SET actual_start_at = $1, actual_portions = COALESCE(actual_portions, planned_portions) WHERE id = (SELECT id FROM production_batches WHERE actual_start_at IS NULL LIMIT 1)",
      [Date.parse(AT) / 1000],
    );
    await page.reload();
    await expect(page.locator(".ins-stat").first()).toBeVisible();
    await expect(statValues(page).first()).toHaveText(format(await portions()));
  });

  test("no records: zeros without deltas and four empty boxes", async ({ page, server }) => {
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
    await expect(page.locator(".ins-chart__empty")).toHaveCount(4);
    await expect(statLabels(page)).toHaveText(["Porsi 30 hari", "Biaya 30 hari", "On-Time Delivery", "Biaya / Porsi"]);
    await expect(statValues(page)).toHaveText(["0", "Rp 0", "0%", "Rp 0"]);
    await expect(page.locator(".ins-stat .ins-stat__delta")).toHaveCount(0);
    await screenshotSet(page, "insights-empty");
  });
});
