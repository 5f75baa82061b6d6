// The audit log screen on the product interface with the pinned clock and a few hundred rows
// written by SQL: the loaded list and its tiles, 50 older rows on request, the filters and
// Reset, the exported bytes, and a keyed change listed at once on a return within 30 s.
import { readFileSync } from "node:fs";
import { FIXED_NOW, screenshotSet, scrollToRow } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const NOW = Date.parse(FIXED_NOW) / 1000;
const TOTAL = 260;

test.describe.configure({ mode: "serial" });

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

async function seed({ page }) {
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
}

test.describe("audit log screen", () => {
  test.use({
    appOptions: {
      // Automatic sending is a simulation that marks the oldest rows sent (or failed) at random
      // after every page load: off, so the rows stay as written here.
      prepare: (p) => p.context().addInitScript(() => localStorage.setItem("sorvel.sync.enabled", "0")),
      setup: seed,
    },
  });

  const listed = (page) => page.locator("tr[data-audit-id]");
  /** The drawn rows are exactly these, in this order. */
  async function expectListed(page, ids) {
    await expect(listed(page)).toHaveCount(ids.length);
    for (const [i, id] of ids.entries()) await expect(listed(page).nth(i)).toHaveAttribute("data-audit-id", id);
  }
  const countPill = (page) => page.locator(".audit-toolbar__count");
  const tile = (kpi, label) => kpi(label).locator(".ui-kpi__value");
  const searchBox = (page) => page.getByPlaceholder("Cari ID, modul, atau pesan error…");

  async function openAudit(page, server) {
    await page.goto(`${server.origin}/audit`);
    await expect(listed(page).first()).toBeVisible();
  }

  test("lists the newest 200, counts the tiles, loads 50 older rows on request", async ({ page, server, kpi }) => {
    await openAudit(page, server);
    // The table draws the rows near the view; the pill counts the whole list.
    await expect.poll(() => listed(page).count()).toBeLessThan(200);
    await expect(listed(page).first()).toHaveAttribute("data-audit-id", "AUDIT-E2E-001");
    await expect(countPill(page)).toHaveText("200 / 200");
    await expect(page.getByText("200 mutasi terbaru · auto-direkam dari setiap simpan/ubah/hapus")).toBeVisible();
    // Over rows 1..200: synced every 4th (50); of the rest, 25, 50, 75, 125, 150 and 175 are dead
    // (6); 10, 30, 70, 90, 110, 130, 170 and 190 failed (8); the other 136 wait.
    // A real blank between the count and its word, not a drawn gap: the text as written.
    for (const [label, value] of [
      ["Terkirim", "50 mutasi"],
      ["Perlu Perhatian", "6 mutasi"],
      ["Gagal (Akan Diulang)", "8 mutasi"],
      ["Menunggu Kirim", "136 mutasi"],
    ]) {
      await expect(tile(kpi, label)).toHaveText(new RegExp(`^${value}$`));
    }
    await expect(page.locator("tr[data-audit-id='AUDIT-E2E-002']")).toContainText("legacy-kind");
    await screenshotSet(page, "audit");
    const failedRow = await scrollToRow(page, "tr[data-audit-id='AUDIT-E2E-010']");
    await expect(failedRow).toHaveText(/Gagal 3× · diulang\s+Network timeout/, { useInnerText: true });
    const quietRow = await scrollToRow(page, "tr[data-audit-id='AUDIT-E2E-020']");
    await expect(quietRow).not.toContainText("Network timeout");

    await expect(page.getByText("Menampilkan 200 terbaru")).toBeVisible();
    // Pressed from the keyboard: under the table, the button moves while the rows brought into
    // view take their measured heights, and a pointer click can land where it stood a frame ago.
    const more = page.getByRole("button", { name: "Tampilkan 50 mutasi lebih lama" });
    await more.press("Enter");
    await expect(countPill(page)).toHaveText("250 / 250");
    await more.press("Enter");
    await expect(countPill(page)).toHaveText(`${TOTAL} / ${TOTAL}`);
    // Scrolled to the end of the page and of the table's box, the oldest row is drawn last. Rows take their measured
    // heights as they come into view, so the end is sought again at every look.
    await expect
      .poll(async () => {
        await page.locator("main").evaluate((main) => {
          main.scrollTo(0, main.scrollHeight);
          for (const box of main.querySelectorAll(".ui-table-box")) box.scrollTo(0, box.scrollHeight);
        });
        return listed(page).last().getAttribute("data-audit-id");
      })
      .toBe(`AUDIT-E2E-${String(TOTAL).padStart(3, "0")}`);
    // Fewer rows than the limit: nothing older is left to offer.
    await expect(page.getByRole("button", { name: "Tampilkan 50 mutasi lebih lama" })).toHaveCount(0);
  });

  test("filters, Reset, and the export's bytes", async ({ page, server, download }) => {
    await openAudit(page, server);
    await expect(countPill(page)).toHaveText("200 / 200");
    await page.getByRole("combobox", { name: "Sync" }).selectOption("failed");
    await searchBox(page).fill("  TIMEOUT ");
    await expect(countPill(page)).toHaveText("8 / 200");
    // Rows of an unknown module are listed only under "Semua Modul": there is no option for it.
    await expect(page.locator("select[aria-label='Modul'] option[value='legacy-kind']")).toHaveCount(0);
    await page.getByRole("combobox", { name: "Modul" }).selectOption("photo");
    await expect(page.getByText("Tidak ada hasil dengan filter ini")).toBeVisible();
    await expect(page.getByRole("button", { name: "Reset filter" })).toBeVisible();
    await page.getByRole("combobox", { name: "Modul" }).selectOption("recipe");
    await expect(countPill(page)).toHaveText("2 / 200");
    await expectListed(page, ["AUDIT-E2E-030", "AUDIT-E2E-090"]);

    // The toast is looked for while the file is saved: it lives 4 s, saving can take longer.
    const [csv] = await Promise.all([
      download(page, () => page.getByRole("button", { name: "Ekspor CSV" }).click()),
      waitForToast(page, "2 mutasi diunduh ke audit-log-2026-05-08.csv"),
    ]);
    expect(csv.name).toBe("audit-log-2026-05-08.csv");
    const bytes = readFileSync(csv.path);
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const lines = bytes.subarray(3).toString("utf8").split("\r\n");
    expect(lines).toEqual([
      "timestamp,action,entity_type,entity_id,sync_status,sync_attempts,last_sync_error,user_agent,notes",
      "2026-05-08T04:30:00.000Z,UPDATE,recipe,ID-30,failed,3,Network timeout,E2E-UA,",
      expect.any(String),
      "",
    ]);

    await page.getByRole("button", { name: "Reset", exact: true }).click();
    await expect(countPill(page)).toHaveText("200 / 200");
    await expect(searchBox(page)).toHaveValue("");
    await expect(page.getByRole("button", { name: "Reset", exact: true })).toHaveCount(0);
  });

  test("quoted and formula-looking notes export safely", async ({ page, server, download }) => {
    await openAudit(page, server);
    const exportText = async () => {
      const csv = await download(page, () => page.getByRole("button", { name: "Ekspor CSV" }).click());
      return readFileSync(csv.path).subarray(3).toString("utf8");
    };
    await searchBox(page).fill("lama");
    await expect(countPill(page)).toHaveText("1 / 200");
    expect(await exportText()).toMatch(/,"Hapus, ""lama"""\r\n$/);
    await searchBox(page).fill("sum(");
    await expect(countPill(page)).toHaveText("1 / 200");
    expect(await exportText()).toMatch(/,'=SUM\(A1\)\r\n$/);
  });

  test("a keyed change shows on a return within 30 s", async ({ page, server }) => {
    await openAudit(page, server);
    // A favourite toggle is a keyed change: it appends an audit row while /audit's list is fresh.
    await page.getByRole("link", { name: "Resep", exact: true }).first().click();
    const star = page.getByRole("button", { name: /favorit$/ }).first();
    await expect(star).toBeVisible();
    await star.click();
    await expect
      .poll(
        async () =>
          (await sqlSelect(page, "SELECT count(*) AS n FROM audit_logs WHERE id NOT LIKE 'AUDIT-E2E-%'"))[0].n,
      )
      .toBeGreaterThan(0);
    await page.getByRole("link", { name: "Audit Log" }).click();
    // The newest row stands at the top. The router puts the screen back where it was left
    // scrolled, at times after the rows are drawn: scrolled to the top again at every look.
    await expect(listed(page).first()).toBeAttached();
    await expect
      .poll(async () => {
        await page.locator("main").evaluate((main) => {
          main.scrollTo(0, 0);
          for (const box of main.querySelectorAll(".ui-table-box")) box.scrollTo(0, 0);
        });
        return listed(page)
          .first()
          .evaluate((row) => ({ id: row.dataset.auditId, text: row.innerText }));
      })
      .toEqual({ id: expect.stringMatching(/^AUDIT-(?!E2E)/), text: expect.stringMatching(/Resep/) });
  });
});
