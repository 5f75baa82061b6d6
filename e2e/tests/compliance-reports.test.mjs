// The compliance report screen on the product interface at the pinned clock: the live checks on
// demo data and on an empty start, every manifest download and the header button, one report
// at a time, and a failing report.
import { FIXED_NOW, screenshotSet } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { sqlExecute, sqlSelect, waitForToast } from "../lib/harness.mjs";

const CODE = "SPPG-1101-024";
const NOW = Date.parse(FIXED_NOW) / 1000;
const RENDER_CHUNK = /\/assets\/render-[^/]*\.js$/;

test.describe.configure({ mode: "serial" });

const checks = (page) => page.locator(".reports-check");
async function openReports(page, origin) {
  await page.goto(`${origin}/reports`);
  // The checks show once every record list has been read.
  await expect(checks(page)).toHaveCount(10);
}

/** The check named `item` exactly. */
const check = (page, item) =>
  checks(page).filter({ has: page.locator(".reports-check__item").getByText(item, { exact: true }) });
const pdfButton = (page, name) => page.getByRole("button", { name: `Download PDF Laporan ${name}` });
const header = (page) => page.getByRole("button", { name: "Generate Laporan Harian" });

test.describe("compliance report screen on demo data", () => {
  /**
   * Saves the button's download while looking for its toast (a toast lives 4 s, and saving the
   * file can take longer on a busy machine); returns the file's name.
   */
  async function save(page, download, button, toast) {
    const [file] = await Promise.all([download(page, () => button.click()), waitForToast(page, toast)]);
    return file.name;
  }

  test("one report at a time: every button waits while the first report is made", async ({
    page,
    server,
    download,
  }) => {
    // Hold the PDF part on its way so the first report stays in progress.
    let release;
    const held = new Promise((r) => (release = r));
    await page.route(RENDER_CHUNK, async (route) => {
      await held;
      await route.continue();
    });
    await openReports(page, server.origin);
    const [daily] = await Promise.all([
      download(page, async () => {
        await header(page).click();
        await expect(page.getByRole("button", { name: "Generating…" })).toBeVisible();
        for (const kind of ["Harian", "Mingguan", "Bulanan", "Insiden"]) {
          await expect(pdfButton(page, kind), kind).toBeDisabled();
        }
        await expect(page.getByRole("button", { name: "Generating…" })).toBeDisabled();
        await expect(page.getByRole("button", { name: "Submit ke Portal BGN" })).toBeDisabled();
        release();
      }),
      waitForToast(page, "Laporan Harian berhasil di-generate"),
    ]);
    expect(daily.name).toBe(`Laporan-Harian-${CODE}-20260508.pdf`);
    await expect(header(page)).toBeVisible();
    await expect(header(page)).toBeEnabled();
    await page.unroute(RENDER_CHUNK);
  });

  test("the checks follow the records and every manifest row downloads its report", async ({
    page,
    server,
    download,
  }) => {
    await openReports(page, server.origin);
    // The passing checks, counted once the ten are shown, are what the status line sums up.
    const passing = await checks(page).and(page.locator("[data-ok='1']")).count();
    await expect(page.getByText(`Status compliance: ${passing}/10 mandat lulus · audit-ready`)).toBeVisible();

    // The hot-box line reads the same figures as the database.
    const hotBoxes = async () =>
      (
        await sqlSelect(
          page,
          "SELECT count(*) AS n, sum(temperature_at_arrival >= 60) AS ok, avg(temperature_at_arrival) AS avg FROM distributions " +
            "WHERE status IN ('DELIVERED','CONFIRMED') AND temperature_at_arrival IS NOT NULL",
        )
      )[0];
    await expect.poll(async () => (await hotBoxes()).n).toBeGreaterThan(0);
    const hot = await hotBoxes();
    await expect(check(page, "Suhu hot box ≥60°C saat sampai").locator(".reports-check__detail")).toHaveText(
      `Avg ${hot.avg.toFixed(1)}°C · ${hot.ok}/${hot.n} pengiriman`,
    );

    // The manifest: no active incident yet, so the incident row is a draft that cannot download.
    const row = (kind) => page.locator(`tr[data-report='${kind}']`);
    await expect(row("harian")).toContainText("8 Mei 2026");
    await expect(row("mingguan")).toContainText("01/05/2026 – 08/05/2026");
    await expect(row("bulanan")).toContainText("Mei 2026");
    await expect(row("insiden")).toHaveText(/Tidak ada insiden aktif[\s\S]*Draft/);
    await expect(pdfButton(page, "Insiden")).toBeDisabled();
    await screenshotSet(page, "compliance-reports");

    expect(await save(page, download, pdfButton(page, "Harian"), "Laporan Harian berhasil di-generate")).toBe(
      `Laporan-Harian-${CODE}-20260508.pdf`,
    );
    expect(await save(page, download, pdfButton(page, "Mingguan"), "Laporan Mingguan berhasil di-generate")).toBe(
      `Laporan-Mingguan-${CODE}-20260504.pdf`,
    );
    expect(await save(page, download, pdfButton(page, "Bulanan"), "Laporan Bulanan berhasil di-generate")).toBe(
      `Laporan-Bulanan-${CODE}-202605.pdf`,
    );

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
    const sla = check(page, "Insiden HIGH/CRITICAL didokumentasi <24j");
    await expect(sla).toHaveAttribute("data-ok", "0");
    await expect(sla.locator(".reports-check__detail")).toHaveText("1 aktif lewat SLA · perlu lapor BGN");
    await expect(row("insiden")).toHaveText(/2 insiden aktif[\s\S]*Data siap/);
    expect(
      await save(page, download, pdfButton(page, "Insiden"), "Laporan Insiden berhasil di-generate (1 insiden)"),
    ).toBe(`Laporan-Insiden-${CODE}-20260508.pdf`);
  });

  test("a failing report names its cause and gives the buttons back", async ({ page, server, context }) => {
    await page.route(RENDER_CHUNK, (route) => route.abort());
    // A fresh page, so the PDF part has to be fetched again.
    const fresh = await context.newPage();
    await fresh.route(RENDER_CHUNK, (route) => route.abort());
    await openReports(fresh, server.origin);
    await pdfButton(fresh, "Mingguan").click();
    // The message goes on past its opening words to name the cause.
    expect(await waitForToast(fresh, "Gagal generate PDF: ")).toMatch(/^Gagal generate PDF: .*\S/);
    await expect(header(fresh)).toBeVisible();
    await expect(pdfButton(fresh, "Mingguan")).toBeEnabled();
    await expect(header(fresh)).toBeEnabled();
    await fresh.close();
    await page.unroute(RENDER_CHUNK);
  });
});

test.describe("compliance report screen on an empty start", () => {
  test.use({ appOptions: { seed: false } });

  test("eight of ten checks pass and the incident report is a draft", async ({ page, server, download }) => {
    await openReports(page, server.origin);
    await expect.poll(async () => (await sqlSelect(page, "SELECT count(*) AS n FROM production_batches"))[0].n).toBe(0);
    await expect(page.getByText("Status compliance: 8/10 mandat lulus · audit-ready")).toBeVisible();
    await expect(page.getByText("8 dari 10 mandat compliant · 2 perlu perbaikan")).toBeVisible();
    await expect(
      page.locator("[data-testid='compliance-card'] .ui-pill", { hasText: "Perlu Perbaikan" }),
    ).toBeVisible();
    const failing = checks(page).and(page.locator(":not([data-ok='1'])"));
    await expect(failing.locator(".reports-check__item")).toHaveText([
      "QC harian terdokumentasi",
      "Variasi protein ≥5 jenis/2-mgg",
    ]);
    await expect(failing.locator(".reports-check__detail")).toHaveText([
      "0/7 hari · 0 checklist tercatat",
      "0 jenis dalam 14 hari (0 menu)",
    ]);
    await expect(pdfButton(page, "Insiden")).toBeDisabled();
    // Without a profile the files carry "SPPG".
    const daily = await download(page, () => header(page).click());
    expect(daily.name).toBe("Laporan-Harian-SPPG-20260508.pdf");
    await screenshotSet(page, "compliance-reports-empty");
  });
});
