// The compliance report screen on the product interface at the pinned clock: the live checks on
// demo data and on an empty start, every manifest download and the header button, one report
// at a time, and a failing report.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { closeApp, openApp } from "../lib/app.mjs";
import { FIXED_NOW, screenshotSet } from "../lib/browser.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const CODE = "SPPG-1101-024";
const NOW = Date.parse(FIXED_NOW) / 1000;
const RENDER_CHUNK = /\/assets\/render-[^/]*\.js$/;

async function openReports(page, origin) {
  await page.goto(`${origin}/reports`);
  // The checks show once every record list has been read.
  await page.waitForFunction(() => document.querySelectorAll(".reports-check").length === 10);
}

const checks = (page) =>
  page.$$eval(".reports-check", (els) =>
    els.map((e) => [
      e.querySelector(".reports-check__item").textContent,
      e.dataset.ok === "1",
      e.querySelector(".reports-check__detail").textContent,
    ]),
  );
const download = (page, name) => page.getByRole("button", { name: `Download PDF Laporan ${name}` });
const header = (page) => page.getByRole("button", { name: "Generate Laporan Harian" });

describe("compliance report screen on demo data", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp());
  });

  after(() => closeApp({ server, browser }));

  async function save(button) {
    const [dl] = await Promise.all([page.waitForEvent("download"), button.click()]);
    return dl.suggestedFilename();
  }

  test("one report at a time: every button waits while the first report is made", async () => {
    // Hold the PDF part on its way so the first report stays in progress.
    let release;
    const held = new Promise((r) => (release = r));
    await page.route(RENDER_CHUNK, async (route) => {
      await held;
      await route.continue();
    });
    await openReports(page, server.origin);
    const [dl] = await Promise.all([
      page.waitForEvent("download"),
      (async () => {
        await header(page).click();
        await page.getByRole("button", { name: "Generating…" }).waitFor();
        for (const kind of ["Harian", "Mingguan", "Bulanan", "Insiden"])
          assert.ok(await download(page, kind).isDisabled(), kind);
        assert.ok(await page.getByRole("button", { name: "Generating…" }).isDisabled());
        assert.ok(await page.getByRole("button", { name: "Submit ke Portal BGN" }).isDisabled());
        release();
      })(),
    ]);
    assert.equal(dl.suggestedFilename(), `Laporan-Harian-${CODE}-20260508.pdf`);
    await waitForToast(page, "Laporan Harian berhasil di-generate");
    await header(page).waitFor();
    assert.ok(await header(page).isEnabled());
    await page.unroute(RENDER_CHUNK);
  });

  test("the checks follow the records and every manifest row downloads its report", async () => {
    await openReports(page, server.origin);
    const list = await checks(page);
    const passing = list.filter(([, ok]) => ok).length;
    await page.getByText(`Status compliance: ${passing}/10 mandat lulus · audit-ready`).waitFor();

    // The hot-box line reads the same figures as the database.
    const [hot] = await sqlSelect(
      page,
      "SELECT count(*) AS n, sum(temperature_at_arrival >= 60) AS ok, avg(temperature_at_arrival) AS avg FROM distributions " +
        "WHERE status IN ('DELIVERED','CONFIRMED') AND temperature_at_arrival IS NOT NULL",
    );
    assert.ok(hot.n > 0);
    const hotLine = list.find(([item]) => item === "Suhu hot box ≥60°C saat sampai");
    assert.equal(hotLine[2], `Avg ${hot.avg.toFixed(1)}°C · ${hot.ok}/${hot.n} pengiriman`);

    // The manifest: no active incident yet, so the incident row is a draft that cannot download.
    const row = (kind) => page.locator(`tr[data-report='${kind}']`);
    assert.match(await row("harian").innerText(), /8 Mei 2026/);
    assert.match(await row("mingguan").innerText(), /01\/05\/2026 – 08\/05\/2026/);
    assert.match(await row("bulanan").innerText(), /Mei 2026/);
    assert.match(await row("insiden").innerText(), /Tidak ada insiden aktif[\s\S]*Draft/);
    assert.ok(await download(page, "Insiden").isDisabled());
    await screenshotSet(page, "compliance-reports");

    assert.equal(await save(download(page, "Harian")), `Laporan-Harian-${CODE}-20260508.pdf`);
    await waitForToast(page, "Laporan Harian berhasil di-generate");
    assert.equal(await save(download(page, "Mingguan")), `Laporan-Mingguan-${CODE}-20260504.pdf`);
    await waitForToast(page, "Laporan Mingguan berhasil di-generate");
    assert.equal(await save(download(page, "Bulanan")), `Laporan-Bulanan-${CODE}-202605.pdf`);
    await waitForToast(page, "Laporan Bulanan berhasil di-generate");

    // A HIGH incident reported 25 h ago and still open fails the SLA check; two active incidents
    // make the incident report of the serious one alone.
    for (const [id, severity, hoursAgo] of [
      ["I-A", "HIGH", 25],
      ["I-B", "LOW", 2],
    ]) {
      await sqlExecute(
        page,
        `INSERT INTO incidents (id, incident_number, reported_at, type, severity, description, status, report_submitted_to_bgn, created_at, updated_at)
         VALUES ($1, $1, $2, 'KERACUNAN', $3, 'Siswa mual setelah makan', 'OPEN', 0, $2, $2)`,
        [id, NOW - hoursAgo * 3600, severity],
      );
    }
    await openReports(page, server.origin);
    const sla = (await checks(page)).find(([item]) => item === "Insiden HIGH/CRITICAL didokumentasi <24j");
    assert.deepEqual(sla.slice(1), [false, "1 aktif lewat SLA · perlu lapor BGN"]);
    assert.match(await row("insiden").innerText(), /2 insiden aktif[\s\S]*Data siap/);
    assert.equal(await save(download(page, "Insiden")), `Laporan-Insiden-${CODE}-20260508.pdf`);
    await waitForToast(page, "Laporan Insiden berhasil di-generate (1 insiden)");
  });

  test("a failing report names its cause and gives the buttons back", async () => {
    await page.route(RENDER_CHUNK, (route) => route.abort());
    // A fresh page, so the PDF part has to be fetched again.
    const fresh = await browser.context.newPage();
    await fresh.route(RENDER_CHUNK, (route) => route.abort());
    await openReports(fresh, server.origin);
    await download(fresh, "Mingguan").click();
    const message = await waitForToast(fresh, "Gagal generate PDF: ");
    assert.ok(message.length > "Gagal generate PDF: ".length);
    await header(fresh).waitFor();
    assert.ok(await download(fresh, "Mingguan").isEnabled());
    assert.ok(await header(fresh).isEnabled());
    await fresh.close();
    await page.unroute(RENDER_CHUNK);
  });
});

describe("compliance report screen on an empty start", () => {
  let server;
  let browser;
  let page;

  before(async () => {
    ({ server, browser, page } = await openApp({ seed: false }));
  });

  after(() => closeApp({ server, browser }));

  test("eight of ten checks pass and the incident report is a draft", async () => {
    await openReports(page, server.origin);
    assert.equal((await sqlSelect(page, "SELECT count(*) AS n FROM production_batches"))[0].n, 0);
    await page.getByText("Status compliance: 8/10 mandat lulus · audit-ready").waitFor();
    await page.getByText("8 dari 10 mandat compliant · 2 perlu perbaikan").waitFor();
    await page.locator("[data-testid='compliance-card'] .ui-pill", { hasText: "Perlu Perbaikan" }).waitFor();
    const failing = (await checks(page)).filter(([, ok]) => !ok).map(([item, , detail]) => [item, detail]);
    assert.deepEqual(failing, [
      ["QC harian terdokumentasi", "0/7 hari · 0 checklist tercatat"],
      ["Variasi protein ≥5 jenis/2-mgg", "0 jenis dalam 14 hari (0 menu)"],
    ]);
    assert.ok(await download(page, "Insiden").isDisabled());
    // Without a profile the files carry "SPPG".
    const [dl] = await Promise.all([page.waitForEvent("download"), header(page).click()]);
    assert.equal(dl.suggestedFilename(), "Laporan-Harian-SPPG-20260508.pdf");
    await screenshotSet(page, "compliance-reports-empty");
  });
});
