// The audit log screen on the product interface with the pinned clock and a few hundred rows
// written by SQL: the loaded list and its tiles, 50 older rows on request, the filters and
// Reset, the exported bytes, and a keyed change listed at once on a return within 30 s.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import { closeApp, openApp } from "../lib/app.mjs";
import { FIXED_NOW, screenshotSet, scrollToRow } from "../lib/browser.mjs";
import { DATABASE, sqlExecute, waitForToast } from "../lib/harness.mjs";

const NOW = Date.parse(FIXED_NOW) / 1000;
const TOTAL = 260;

/** Row i is i minutes old; every 10th failed 3 times, every 25th is dead, every 4th synced. */
function rowValues(i) {
  const synced = i % 4 === 0 ? NOW - i * 60 + 5 : null;
  const attempts = i % 25 === 0 ? 5 : i % 10 === 0 ? 3 : 0;
  const error = attempts > 0 ? "Network timeout" : null;
  const type = i % 3 === 0 ? "recipe" : i % 3 === 1 ? "staff" : "legacy-kind";
  const action = i % 2 === 0 ? "UPDATE" : "DELETE";
  const notes = i === 1 ? 'Hapus, "lama"' : i === 2 ? "=SUM(A1)" : null;
  return [
    `AUDIT-E2E-${String(i).padStart(3, "0")}`,
    NOW - i * 60,
    action,
    type,
    `ID-${i}`,
    "E2E-UA",
    notes,
    synced,
    attempts,
    error,
  ];
}

describe("audit log screen", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp({
      // Automatic sending is a simulation that marks the oldest rows sent (or failed) at random
      // after every page load: off, so the rows stay as written here.
      prepare: (p) => p.context().addInitScript(() => localStorage.setItem("sorvel.sync.enabled", "0")),
    }));
    await sqlExecute(page, "DELETE FROM audit_logs");
    const values = [];
    const tuples = [];
    for (let i = 1; i <= TOTAL; i++) {
      const v = rowValues(i);
      tuples.push(`(${v.map((_, k) => `$${values.length + k + 1}`).join(", ")})`);
      values.push(...v);
    }
    await sqlExecute(
      page,
      "INSERT INTO audit_logs (id, timestamp, action, entity_type, entity_id, user_agent, notes, synced_at, sync_attempts, last_sync_error) VALUES " +
        tuples.join(", "),
      values,
    );
  });

  after(() => closeApp({ server, browser }));

  const listedIds = () => page.$$eval("tr[data-audit-id]", (rows) => rows.map((r) => r.dataset.auditId));
  const countPill = () => page.locator(".audit-toolbar__count").innerText();
  const tile = (label) =>
    page.locator(".ui-kpi", { has: page.locator(".ui-kpi__label", { hasText: label }) }).locator(".ui-kpi__value");

  async function openAudit() {
    await page.goto(`${server.origin}/audit`);
    await page.waitForSelector("tr[data-audit-id]");
  }

  test("lists the newest 200, counts the tiles, loads 50 older rows on request", async () => {
    await openAudit();
    // The table draws the rows near the view; the pill counts the whole list.
    assert.ok((await listedIds()).length < 200);
    assert.equal((await listedIds())[0], "AUDIT-E2E-001");
    assert.equal(await countPill(), "200 / 200");
    await page.getByText("200 mutasi terbaru · auto-direkam dari setiap simpan/ubah/hapus").waitFor();
    // Over rows 1..200: synced every 4th (50); of the rest, 25, 50, 75, 125, 150 and 175 are dead
    // (6); 10, 30, 70, 90, 110, 130, 170 and 190 failed (8); the other 136 wait.
    const tiles = [];
    for (const label of ["Terkirim", "Perlu Perhatian", "Gagal (Akan Diulang)", "Menunggu Kirim"]) {
      tiles.push(await tile(label).textContent());
    }
    // A real blank between the count and its word, not a drawn gap.
    assert.deepEqual(tiles, ["50 mutasi", "6 mutasi", "8 mutasi", "136 mutasi"]);
    assert.match(await page.locator("tr[data-audit-id='AUDIT-E2E-002']").innerText(), /legacy-kind/);
    await screenshotSet(page, "audit");
    const failedRow = await scrollToRow(page, "tr[data-audit-id='AUDIT-E2E-010']");
    assert.match(await failedRow.innerText(), /Gagal 3× · diulang\s+Network timeout/);
    assert.doesNotMatch(
      await (await scrollToRow(page, "tr[data-audit-id='AUDIT-E2E-020']")).innerText(),
      /Network timeout/,
    );

    await page.getByText("Menampilkan 200 terbaru").waitFor();
    // Pressed from the keyboard: under the table, the button moves while the rows brought into
    // view take their measured heights, and a pointer click can land where it stood a frame ago.
    const more = page.getByRole("button", { name: "Tampilkan 50 mutasi lebih lama" });
    await more.press("Enter");
    await page.waitForFunction(() => document.querySelector(".audit-toolbar__count")?.textContent === "250 / 250");
    await more.press("Enter");
    await page.waitForFunction(
      (n) => document.querySelector(".audit-toolbar__count")?.textContent === `${n} / ${n}`,
      TOTAL,
    );
    // Scrolled to the end of the page, the oldest row is drawn last.
    await page.locator("main").evaluate((main) => main.scrollTo(0, main.scrollHeight));
    await page.waitForFunction(
      (n) =>
        [...document.querySelectorAll("tr[data-audit-id]")].at(-1)?.dataset.auditId ===
        `AUDIT-E2E-${String(n).padStart(3, "0")}`,
      TOTAL,
    );
    // Fewer rows than the limit: nothing older is left to offer.
    assert.equal(await page.getByRole("button", { name: "Tampilkan 50 mutasi lebih lama" }).count(), 0);
  });

  test("filters, Reset, and the export's bytes", async () => {
    await openAudit();
    assert.equal(await countPill(), "200 / 200");
    await page.getByRole("combobox", { name: "Sync" }).selectOption("failed");
    await page.getByPlaceholder("Cari ID, modul, atau pesan error…").fill("  TIMEOUT ");
    await page.waitForFunction(() => document.querySelector(".audit-toolbar__count")?.textContent === "8 / 200");
    // Rows of an unknown module are listed only under "Semua Modul": there is no option for it.
    assert.equal(await page.locator("select[aria-label='Modul'] option[value='legacy-kind']").count(), 0);
    await page.getByRole("combobox", { name: "Modul" }).selectOption("photo");
    await page.getByText("Tidak ada hasil dengan filter ini").waitFor();
    await page.getByRole("button", { name: "Reset filter" }).waitFor();
    await page.getByRole("combobox", { name: "Modul" }).selectOption("recipe");
    await page.waitForFunction(() => document.querySelector(".audit-toolbar__count")?.textContent === "2 / 200");
    assert.deepEqual(await listedIds(), ["AUDIT-E2E-030", "AUDIT-E2E-090"]);

    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Ekspor CSV" }).click(),
    ]);
    assert.equal(download.suggestedFilename(), "audit-log-2026-05-08.csv");
    await waitForToast(page, "2 mutasi diunduh ke audit-log-2026-05-08.csv");
    const bytes = readFileSync(await download.path());
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const text = bytes.subarray(3).toString("utf8");
    const lines = text.split("\r\n");
    assert.equal(lines.at(-1), "");
    assert.equal(
      lines[0],
      "timestamp,action,entity_type,entity_id,sync_status,sync_attempts,last_sync_error,user_agent,notes",
    );
    assert.equal(lines.length, 4);
    assert.equal(lines[1], "2026-05-08T04:30:00.000Z,UPDATE,recipe,ID-30,failed,3,Network timeout,E2E-UA,");

    await page.getByRole("button", { name: "Reset", exact: true }).click();
    await page.waitForFunction(() => document.querySelector(".audit-toolbar__count")?.textContent === "200 / 200");
    assert.equal(await page.getByPlaceholder("Cari ID, modul, atau pesan error…").inputValue(), "");
    assert.equal(await page.getByRole("button", { name: "Reset", exact: true }).count(), 0);
  });

  test("quoted and formula-looking notes export safely", async () => {
    await openAudit();
    const search = page.getByPlaceholder("Cari ID, modul, atau pesan error…");
    const exportText = async () => {
      const [download] = await Promise.all([
        page.waitForEvent("download"),
        page.getByRole("button", { name: "Ekspor CSV" }).click(),
      ]);
      return readFileSync(await download.path())
        .subarray(3)
        .toString("utf8");
    };
    await search.fill("lama");
    await page.waitForFunction(() => document.querySelector(".audit-toolbar__count")?.textContent === "1 / 200");
    assert.match(await exportText(), /,"Hapus, ""lama"""\r\n$/);
    await search.fill("sum(");
    await page.waitForFunction(() => document.querySelector(".audit-toolbar__count")?.textContent === "1 / 200");
    assert.match(await exportText(), /,'=SUM\(A1\)\r\n$/);
  });

  test("a keyed change shows on a return within 30 s", async () => {
    await openAudit();
    // A favourite toggle is a keyed change: it appends an audit row while /audit's list is fresh.
    await page.getByRole("link", { name: "Resep", exact: true }).first().click();
    const star = page.getByRole("button", { name: /favorit$/ }).first();
    await star.waitFor();
    await star.click();
    await page.waitForFunction(
      async (db) => {
        const [row] = await window.__SORVEL_HOST__.invoke("plugin:sql|select", {
          db,
          query: "SELECT count(*) AS n FROM audit_logs WHERE id NOT LIKE 'AUDIT-E2E-%'",
          values: [],
        });
        return row.n > 0;
      },
      DATABASE,
      { polling: 100 },
    );
    await page.getByRole("link", { name: "Audit Log" }).click();
    // The newest row stands at the top. The router puts the screen back where it was left
    // scrolled, at times after the rows are drawn: scrolled to the top again at every look.
    await page.waitForSelector("tr[data-audit-id]");
    await page.waitForFunction(() => {
      document.querySelector("main")?.scrollTo(0, 0);
      const id = document.querySelector("tr[data-audit-id]")?.getAttribute("data-audit-id") ?? "";
      return id.startsWith("AUDIT-") && !id.startsWith("AUDIT-E2E");
    });
    assert.match(await page.locator("tr[data-audit-id]").first().innerText(), /Resep/);
  });
});
