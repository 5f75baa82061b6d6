// Backup, clear-all and restore on the real host, starting from the demo data: the export
// downloads, clearing empties every backed-up table, and the restore brings the rows back.
import { readFileSync } from "node:fs";
import { screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { openView, sqlSelect, waitForToast, waitReady } from "../lib/harness.mjs";

test.describe.configure({ mode: "serial" });

// The 20 backed-up tables (budgets and app_settings are not part of a backup).
const TABLES = [
  "sppg",
  "schools",
  "suppliers",
  "staff",
  "staff_attendance",
  "ingredients",
  "ingredient_stocks",
  "recipes",
  "recipe_ingredients",
  "daily_menus",
  "production_batches",
  "batch_ingredient_usage",
  "distributions",
  "sample_banks",
  "qc_logs",
  "qc_log_photos",
  "incidents",
  "transactions",
  "photos",
  "audit_logs",
];
const DEMO_ROWS = 89;

test.describe("backup and restore", () => {
  test.use({ appOptions: { harness: true, at: null, open: false } });

  async function tableCounts(page) {
    const query = TABLES.map((t) => `SELECT '${t}' AS t, count(*) AS n FROM ${t}`).join(" UNION ALL ");
    const rows = await sqlSelect(page, query);
    return Object.fromEntries(rows.map((r) => [r.t, r.n]));
  }
  const total = (counts) => Object.values(counts).reduce((a, b) => a + b, 0);

  /** Runs `action`, then waits for the page's delayed reload and the harness start-up after it. */
  async function expectReload(page, action) {
    const reloaded = page.waitForEvent("framenavigated");
    const started = Date.now();
    await action();
    await reloaded;
    const waited = Date.now() - started;
    expect(waited, `reloaded after ${waited} ms`).toBeGreaterThanOrEqual(1000);
    await waitReady(page);
  }

  test("export, clear everything, restore the file", async ({ context, server, download }) => {
    const page = await context.newPage();
    // The app's own first-start seeding, as on a fresh install.
    await openView(page, server, "backup", { seed: 1 });
    await expect(page.getByText("Backup & Restore Data")).toBeVisible();
    await expect.poll(async () => total(await tableCounts(page))).toBe(DEMO_ROWS);
    // The seeded counts, read once they are whole, are what the restore must bring back.
    const seeded = await tableCounts(page);
    await screenshot(page, "harness-backup");

    // Export.
    const file = await download(page, () => page.getByRole("button", { name: "Unduh Backup JSON" }).click());
    expect(file.name).toMatch(/^backup-SORVEL-[^/]+-\d{4}-\d{2}-\d{2}T\d{2}-\d{2}-\d{2}\.json$/);
    await waitForToast(page, `Backup ${DEMO_ROWS} baris berhasil diunduh.`);
    const backup = JSON.parse(readFileSync(file.path, "utf8"));
    expect(backup.$schema).toBe("sorvel-backup-v1");
    expect(Object.values(backup.counts).reduce((a, b) => a + b, 0)).toBe(DEMO_ROWS);

    // Clear-all through its confirmation; the reload must not seed again.
    await page.getByRole("button", { name: "Hapus Semua & Mulai Kosong" }).click();
    const clearDialog = page.locator("[role='dialog'][aria-label='Hapus SEMUA data permanent?']");
    await expect(clearDialog).toBeVisible();
    await screenshot(page, "harness-backup-clear-confirm");
    await expectReload(page, async () => {
      await clearDialog.getByRole("button", { name: "Ya, Hapus Semua" }).click();
      await waitForToast(page, `${DEMO_ROWS} baris dihapus. App akan reload kosong.`);
    });
    await expect.poll(() => page.evaluate(() => localStorage.getItem("sorvel.bootstrap.seedSkip"))).toBe("true");
    await expect.poll(async () => total(await tableCounts(page))).toBe(0);

    // Restore the downloaded file through its confirmation.
    await page.locator(".backup-panel input[type='file']").setInputFiles(file.path);
    const restoreDialog = page.locator("[role='dialog'][aria-label='Pulihkan data dari backup?']");
    await expect(restoreDialog).toBeVisible();
    await expect(restoreDialog).toHaveText(new RegExp(`berisi ${DEMO_ROWS} baris`));
    await screenshot(page, "harness-backup-restore-confirm");
    await expectReload(page, async () => {
      await restoreDialog.getByRole("button", { name: "Ya, Pulihkan" }).click();
      await waitForToast(page, `Restore ${DEMO_ROWS} baris selesai.`);
    });
    await expect.poll(() => tableCounts(page)).toEqual(seeded);
    await page.close();
  });
});
