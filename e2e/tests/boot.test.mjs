// Start-up gate and routes of the interface against the real host.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import path from "node:path";
import { screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute } from "../lib/harness.mjs";

test.describe.configure({ mode: "serial" });

const LOAD = `**/__ipc/${encodeURIComponent("plugin:sql|load")}`;
const sqlite = (file, sql) => execFileSync("sqlite3", [file, sql], { encoding: "utf8" });

async function openPage(context, url) {
  const page = await context.newPage();
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => logs.push(`pageerror: ${e.message}`));
  await page.goto(url);
  return { page, logs };
}

test.describe("start-up and routes", () => {
  // The deep links below need the token cookie; set it without loading the page, so the
  // first test still sees the very first start.
  test.use({
    appOptions: {
      open: false,
      at: null,
      setup: ({ server, browser }) =>
        browser.context.addCookies([{ name: "sorvel_token", value: server.token, url: server.origin }]),
    },
  });

  test("first start shows the pending view, then the dashboard", async ({ context, server }) => {
    const page = await context.newPage();
    // Hold the database open back so the pending view can be seen.
    let release;
    const held = new Promise((r) => (release = r));
    await page.route(LOAD, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(server.origin + "/");
    await expect(page.getByText("Menyiapkan database lokal…")).toBeVisible();
    await expect(page.getByText("First boot bisa makan ~2 detik")).toHaveCount(1);
    await screenshot(page, "boot-pending");
    // The load is held, so no file can have been made yet.
    expect(existsSync(path.join(server.appData, "sorvel.db")), "no database before the load").toBe(false);
    release();
    await expect(page.getByText("Dasbor").first()).toBeVisible();
    expect(existsSync(path.join(server.appData, "sorvel.db"))).toBe(true);
    await expect(page.getByText("Menyiapkan database lokal…")).toHaveCount(0);
    await expect.poll(() => page.evaluate(() => window.__SORVEL_RUNTIME__)).toBe("desktop-sqlite");
    await screenshot(page, "boot-dashboard");
    await page.close();
  });

  test("an unknown path shows the not-found view and its button returns to /", async ({ context, server }) => {
    const { page } = await openPage(context, `${server.origin}/operations`);
    await expect(page.getByText("Halaman tidak ditemukan")).toBeVisible();
    await expect(page.getByText("URL yang dibuka tidak terdaftar di aplikasi.", { exact: false })).toBeVisible();
    await screenshot(page, "route-not-found");
    await page.getByRole("link", { name: "Kembali ke Dashboard" }).click();
    await expect(page).toHaveURL((u) => u.pathname === "/");
    await expect(page.getByText("Dasbor").first()).toBeVisible();
    await expect(page.getByText("Halaman tidak ditemukan")).toHaveCount(0);
    await page.close();
  });

  test("index paths answer with and without a trailing slash", async ({ context, server }) => {
    for (const [route, title] of [
      ["/partners/schools/", "Sekolah"],
      ["/partners/schools", "Sekolah"],
      ["/finance/budget/", "Anggaran"],
    ]) {
      const { page } = await openPage(context, server.origin + route);
      await expect(page.getByText(title).first(), route).toBeVisible();
      await expect(page.getByText("Halaman tidak ditemukan"), route).toHaveCount(0);
      await page.close();
    }
  });

  test("record paths carry their id", async ({ context, server }) => {
    const { page } = await openPage(context, `${server.origin}/operations/production/B-001`);
    await expect(page.getByText('Batch produksi dengan ID "B-001" tidak ada di database.')).toBeVisible();
    await page.close();
  });

  test("an empty incidentId search value counts as absent; an id stays the text it was", async ({
    context,
    server,
  }) => {
    const { page } = await openPage(context, `${server.origin}/qc/traceability?incidentId=`);
    await expect(page.getByText("Pilih insiden untuk telusur")).toBeVisible();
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
    await expect(page.getByText("INC-BOOT-007").first()).toBeVisible();
    await page.close();
  });

  test("start-up runs once per page", async ({ context, server }) => {
    const page = await context.newPage();
    let loads = 0;
    await page.route(LOAD, async (route) => {
      loads += 1;
      await route.continue();
    });
    await page.goto(server.origin + "/");
    await expect(page.getByText("Dasbor").first()).toBeVisible();
    expect(loads).toBe(1);
    await page.close();
  });
});

test.describe("a database whose migration fails", () => {
  const dbFile = (server) => path.join(server.appData, "sorvel.db");

  test.use({
    appOptions: {
      open: false,
      at: null,
      // A table that a later migration creates makes that migration fail.
      setup: ({ server }) => {
        mkdirSync(server.appData, { recursive: true });
        sqlite(dbFile(server), "CREATE TABLE budgets (id text);");
      },
    },
  });

  test("shows the gate's error view and recovers with Coba lagi", async ({ context, server }) => {
    const { page, logs } = await openPage(context, server.url);
    await expect(page.getByText("Gagal inisialisasi database")).toBeVisible();
    await expect(page.getByText("Runtime terdeteksi:")).toHaveText("Runtime terdeteksi: desktop-sqlite");
    const errorText = page.locator(".boot-error-text");
    await expect(errorText).toHaveText(/ gagal load sqlite:sorvel\.db — /);
    await expect(errorText).toHaveText(/budgets/);
    await expect
      .poll(() => logs.some((l) => l.startsWith("[bootstrap] failed:")), { message: "the failure in the console" })
      .toBe(true);
    await expect(page.getByRole("button", { name: "Salin Error" })).toBeVisible();
    await screenshot(page, "boot-error");

    sqlite(dbFile(server), "DROP TABLE budgets;");
    await page.getByRole("button", { name: "Coba lagi" }).click();
    await expect(page.getByText("Dasbor").first()).toBeVisible();
    await expect(page.getByText("Gagal inisialisasi database")).toHaveCount(0);
    const tables = () => sqlite(dbFile(server), "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;");
    await expect.poll(tables).toMatch(/^budgets$/m);
    await expect.poll(tables).toMatch(/^app_settings$/m);
    await page.close();
  });
});
