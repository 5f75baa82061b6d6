// Backup, clear-all and restore on the real host, starting from the demo data: the export
// downloads, clearing empties every backed-up table, and the restore brings the rows back.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { closeApp, startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/browser.mjs";
import { openView, sqlSelect, waitForToast, waitReady } from "../lib/harness.mjs";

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

describe("backup and restore", () => {
  let server;
  let browser;
  let work;

  before(async () => {
    work = mkdtempSync(path.join(tmpdir(), "sorvel-e2e-backup-"));
    ({ server, browser } = await startApp({ harness: true, at: null }));
  });

  after(async () => {
    await closeApp({ server, browser });
    if (work) rmSync(work, { recursive: true, force: true });
  });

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
    assert.ok(waited >= 1000, `reloaded after ${waited} ms`);
    await waitReady(page);
  }

  test("export, clear everything, restore the file", async () => {
    const page = await browser.context.newPage();
    // The app's own first-start seeding, as on a fresh install.
    await openView(page, server, "backup", { seed: 1 });
    await page.getByText("Backup & Restore Data").waitFor();
    const seeded = await tableCounts(page);
    assert.equal(total(seeded), DEMO_ROWS);
    await screenshot(page, "harness-backup");

    // Export.
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Unduh Backup JSON" }).click(),
    ]);
    const name = download.suggestedFilename();
    assert.match(name, /^backup-SORVEL-[^/]+-\d{4}-\d{2}-\d{2}T\d{2}-\d{2}-\d{2}\.json$/);
    const file = path.join(work, name);
    await download.saveAs(file);
    await waitForToast(page, `Backup ${DEMO_ROWS} baris berhasil diunduh.`);
    const backup = JSON.parse(readFileSync(file, "utf8"));
    assert.equal(backup.$schema, "sorvel-backup-v1");
    assert.equal(
      Object.values(backup.counts).reduce((a, b) => a + b, 0),
      DEMO_ROWS,
    );

    // Clear-all through its confirmation; the reload must not seed again.
    await page.getByRole("button", { name: "Hapus Semua & Mulai Kosong" }).click();
    const clearDialog = page.locator("[role='dialog'][aria-label='Hapus SEMUA data permanent?']");
    await clearDialog.waitFor();
    await screenshot(page, "harness-backup-clear-confirm");
    await expectReload(page, async () => {
      await clearDialog.getByRole("button", { name: "Ya, Hapus Semua" }).click();
      await waitForToast(page, `${DEMO_ROWS} baris dihapus. App akan reload kosong.`);
    });
    assert.equal(await page.evaluate(() => localStorage.getItem("sorvel.bootstrap.seedSkip")), "true");
    assert.equal(total(await tableCounts(page)), 0);

    // Restore the downloaded file through its confirmation.
    await page.locator(".backup-panel input[type='file']").setInputFiles(file);
    const restoreDialog = page.locator("[role='dialog'][aria-label='Pulihkan data dari backup?']");
    await restoreDialog.waitFor();
    assert.match(await restoreDialog.textContent(), new RegExp(`berisi ${DEMO_ROWS} baris`));
    await screenshot(page, "harness-backup-restore-confirm");
    await expectReload(page, async () => {
      await restoreDialog.getByRole("button", { name: "Ya, Pulihkan" }).click();
      await waitForToast(page, `Restore ${DEMO_ROWS} baris selesai.`);
    });
    assert.deepEqual(await tableCounts(page), seeded);
    await page.close();
  });
});
