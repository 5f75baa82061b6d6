// Start-up gate and routes of the interface against the real host.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { closeApp, startApp } from "../lib/app.mjs";
import { launchBrowser, screenshot } from "../lib/browser.mjs";
import { sqlExecute } from "../lib/harness.mjs";
import { startServer } from "../lib/server.mjs";

const LOAD = `**/__ipc/${encodeURIComponent("plugin:sql|load")}`;
const sqlite = (file, sql) => execFileSync("sqlite3", [file, sql], { encoding: "utf8" });

async function openPage(browser, url) {
  const page = await browser.context.newPage();
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => logs.push(`pageerror: ${e.message}`));
  await page.goto(url);
  return { page, logs };
}

describe("start-up and routes", () => {
  let server;
  let browser;

  before(async () => {
    ({ server, browser } = await startApp({ at: null }));
    // The deep links below need the token cookie; set it without loading the page, so the
    // first test still sees the very first start.
    await browser.context.addCookies([{ name: "sorvel_token", value: server.token, url: server.origin }]);
  });

  after(() => closeApp({ server, browser }));

  test("first start shows the pending view, then the dashboard", async () => {
    const page = await browser.context.newPage();
    // Hold the database open back so the pending view can be seen.
    let release;
    const held = new Promise((r) => (release = r));
    await page.route(LOAD, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(server.origin + "/");
    await page.getByText("Menyiapkan database lokal…").waitFor();
    assert.equal(await page.getByText("First boot bisa makan ~2 detik").count(), 1);
    await screenshot(page, "boot-pending");
    assert.equal(existsSync(path.join(server.appData, "sorvel.db")), false, "no database before the load");
    release();
    await page.getByText("Dasbor").first().waitFor();
    assert.ok(existsSync(path.join(server.appData, "sorvel.db")));
    assert.equal(await page.getByText("Menyiapkan database lokal…").count(), 0);
    assert.equal(await page.evaluate(() => window.__SORVEL_RUNTIME__), "desktop-sqlite");
    await screenshot(page, "boot-dashboard");
    await page.close();
  });

  test("an unknown path shows the not-found view and its button returns to /", async () => {
    const { page } = await openPage(browser, `${server.origin}/operations`);
    await page.getByText("Halaman tidak ditemukan").waitFor();
    await page.getByText("URL yang dibuka tidak terdaftar di aplikasi.", { exact: false }).waitFor();
    await screenshot(page, "route-not-found");
    await page.getByRole("link", { name: "Kembali ke Dashboard" }).click();
    await page.waitForURL((u) => u.pathname === "/");
    await page.getByText("Dasbor").first().waitFor();
    assert.equal(await page.getByText("Halaman tidak ditemukan").count(), 0);
    await page.close();
  });

  test("index paths answer with and without a trailing slash", async () => {
    for (const [route, title] of [
      ["/partners/schools/", "Sekolah"],
      ["/partners/schools", "Sekolah"],
      ["/finance/budget/", "Anggaran"],
    ]) {
      const { page } = await openPage(browser, server.origin + route);
      await page.getByText(title).first().waitFor();
      assert.equal(await page.getByText("Halaman tidak ditemukan").count(), 0, route);
      await page.close();
    }
  });

  test("record paths carry their id", async () => {
    const { page } = await openPage(browser, `${server.origin}/operations/production/B-001`);
    await page.getByText('Batch produksi dengan ID "B-001" tidak ada di database.').waitFor();
    await page.close();
  });

  test("an empty incidentId search value counts as absent; an id stays the text it was", async () => {
    const { page } = await openPage(browser, `${server.origin}/qc/traceability?incidentId=`);
    await page.getByText("Pilih insiden untuk telusur").waitFor();
    const now = Math.floor(Date.now() / 1000);
    await sqlExecute(
      page,
      `INSERT INTO incidents (id, incident_number, reported_at, type, severity, description, status,
        report_submitted_to_bgn, created_at, updated_at)
       VALUES ('007', 'INC-BOOT-007', $1, 'KELUHAN_RASA', 'LOW', 'Nasi terlalu keras', 'OPEN', 0, $1, $1)`,
      [now],
    );
    // "007" must reach the screen as written, never as the number 7.
    await page.goto(`${server.origin}/qc/traceability?incidentId=007`);
    await page.getByText("INC-BOOT-007").first().waitFor();
    await page.close();
  });

  test("start-up runs once per page", async () => {
    const page = await browser.context.newPage();
    let loads = 0;
    await page.route(LOAD, async (route) => {
      loads += 1;
      await route.continue();
    });
    await page.goto(server.origin + "/");
    await page.getByText("Dasbor").first().waitFor();
    assert.equal(loads, 1);
    await page.close();
  });
});

describe("a database whose migration fails", () => {
  let server;
  let browser;
  let dbFile;

  before(async () => {
    server = await startServer();
    mkdirSync(server.appData, { recursive: true });
    dbFile = path.join(server.appData, "sorvel.db");
    // A table that a later migration creates makes that migration fail.
    sqlite(dbFile, "CREATE TABLE budgets (id text);");
    browser = await launchBrowser();
  });

  after(() => closeApp({ server, browser }));

  test("shows the gate's error view and recovers with Coba lagi", async () => {
    const { page, logs } = await openPage(browser, server.url);
    await page.getByText("Gagal inisialisasi database").waitFor();
    assert.equal(
      (await page.getByText("Runtime terdeteksi:").textContent()).trim(),
      "Runtime terdeteksi: desktop-sqlite",
    );
    const errorText = await page.locator(".boot-error-text").textContent();
    assert.match(errorText, / gagal load sqlite:sorvel\.db — /);
    assert.match(errorText, /budgets/);
    assert.ok(
      logs.some((l) => l.startsWith("[bootstrap] failed:")),
      `console: ${logs.join("\n")}`,
    );
    await page.getByRole("button", { name: "Salin Error" }).waitFor();
    await screenshot(page, "boot-error");

    sqlite(dbFile, "DROP TABLE budgets;");
    await page.getByRole("button", { name: "Coba lagi" }).click();
    await page.getByText("Dasbor").first().waitFor();
    assert.equal(await page.getByText("Gagal inisialisasi database").count(), 0);
    const tables = sqlite(dbFile, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;");
    assert.match(tables, /^budgets$/m);
    assert.match(tables, /^app_settings$/m);
    await page.close();
  });
});
