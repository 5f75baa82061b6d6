// The reports on the real host, from the demo data at the fixed clock: each harness button
// downloads its file under its name, the PDF part loads only on the first report, and the
// files read back with poppler and an independent spreadsheet reader.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { outDir, screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { openView, sqlExecute, waitForToast } from "../lib/harness.mjs";
import { harnessDist } from "../lib/server.mjs";

const CODE = "SPPG-1101-024";
const PYTHON = "/usr/bin/python3";
const XLSX_READER = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "lib", "read_xlsx.py");

const text = (file) =>
  execFileSync("pdftotext", ["-raw", file, "-"], { stdio: ["ignore", "pipe", "ignore"] })
    .toString()
    .replace(/\s+/g, " ");
const fonts = (file) => execFileSync("pdffonts", [file]).toString();

test.describe.configure({ mode: "serial" });

const requests = [];

/**
 * The harness has no menu to open on: the group's page is opened here on the reports view, with
 * the demo records, and serves as its page. Every request it makes is logged.
 */
async function openReports(app) {
  mkdirSync(outDir, { recursive: true });
  const page = await app.browser.context.newPage();
  page.on("request", (r) => requests.push(new URL(r.url()).pathname));
  await openView(page, app.server, "reports", { seed: 1 });
  await expect(page.getByRole("button", { name: "Laporan Harian" })).toBeVisible();
  app.page = page;
}

test.describe("reports from the harness", () => {
  test.use({ appOptions: { harness: true, open: false, setup: openReports } });

  /** The records the buttons report on have arrived through the hooks and no report is being made. */
  const settled = (page) => expect(page.locator("[data-loaded='1'][data-busy='']")).toBeVisible();

  /**
   * Clicks the button once the records are in and saves the download (`{ name, path }`) while
   * looking for its toast: a toast lives 4 s, and saving the file can take longer on a busy machine.
   */
  async function report(page, download, label, toast) {
    await settled(page);
    const [file] = await Promise.all([
      download(page, () => page.getByRole("button", { name: label }).click()),
      waitForToast(page, toast),
    ]);
    return file;
  }

  test("the entry chunks hold neither writer; the PDF part arrives with the first report", async ({
    page,
    download,
  }) => {
    const html = readFileSync(path.join(harnessDist, "index.html"), "utf8");
    const entry = [...html.matchAll(/(?:src|href)="\/(assets\/[^"]+\.js)"/g)].map((m) => m[1]);
    expect(entry.length).toBeGreaterThan(0);
    for (const f of entry) {
      const js = readFileSync(path.join(harnessDist, f), "utf8");
      expect(js, `${f} holds jsPDF`).not.toContain("jsPDF");
      expect(js, `${f} holds ExcelJS`).not.toContain("ExcelJS");
    }
    const renderChunk = readdirSync(path.join(harnessDist, "assets")).find((f) => /^render-.*\.js$/.test(f));
    expect(renderChunk, "a separate PDF chunk").toBeTruthy();
    const fetched = () => requests.some((p) => p.endsWith(renderChunk));
    // Once the records have loaded, nothing of the PDF part has been fetched yet.
    await settled(page);
    expect(fetched(), "PDF part fetched before any report").toBe(false);

    const daily = await report(page, download, "Laporan Harian", "Laporan Harian berhasil di-generate");
    await expect.poll(fetched, { message: "PDF part fetched for the report" }).toBe(true);
    expect(daily.name).toBe(`Laporan-Harian-${CODE}-20260508.pdf`);

    const t = text(daily.path);
    for (const s of [
      "LAPORAN OPERASIONAL HARIAN",
      "No. RPT-D-20260508",
      "8 Mei 2026",
      "Porsi Diproduksi 4.980 / 5.000",
      "Sekolah Dilayani 3 / 8",
      "78.5°C OK",
      "58.0°C X",
      "Disusun oleh",
      "Mengetahui Kepala SPPG",
      "Hendra Saputra",
      "Halaman 1 / 1",
    ]) {
      expect(t, `daily report lacks "${s}"`).toContain(s);
    }
    expect(t, "no QC section without QC logs").not.toContain("Checklist QC Harian");
    const f = fonts(daily.path);
    expect(f, "only standard fonts, none embedded").not.toMatch(/yes\s+(yes|no)\s+(yes|no)/);
    execFileSync("pdftoppm", ["-png", "-r", "60", daily.path, path.join(outDir, "report-daily")]);
  });

  test("weekly and monthly reports of the clock's week and month", async ({ page, download }) => {
    const weekly = await report(page, download, "Laporan Mingguan", "Laporan Mingguan berhasil di-generate");
    expect(weekly.name).toBe(`Laporan-Mingguan-${CODE}-20260504.pdf`);
    const w = text(weekly.path);
    expect(w).toContain("RPT-W-20260504-20260510");
    expect(w).toContain("4 Mei 2026 – 10 Mei 2026");
    expect(w).toContain("Pemenuhan Mandat Juknis SORVEL 2026");
    execFileSync("pdftoppm", ["-png", "-r", "60", weekly.path, path.join(outDir, "report-weekly")]);

    const monthly = await report(page, download, "Laporan Bulanan", "Laporan Bulanan berhasil di-generate");
    expect(monthly.name).toBe(`Laporan-Bulanan-${CODE}-202605.pdf`);
    const m = text(monthly.path);
    for (const s of [
      "RPT-M-202605",
      "Mei 2026",
      "Periode 31 hari operasi",
      "Pemenuhan Mandat Juknis SORVEL 2026 (Bulanan)",
      "Insiden: Tidak ada insiden tercatat bulan ini.",
    ]) {
      expect(m, `monthly report lacks "${s}"`).toContain(s);
    }
    execFileSync("pdftoppm", ["-png", "-r", "60", monthly.path, path.join(outDir, "report-monthly")]);
  });

  test("incident report: none active gives the notice, an active one downloads", async ({ page, server, download }) => {
    await page.getByRole("button", { name: "Laporan Insiden" }).click();
    await waitForToast(page, "Tidak ada insiden aktif untuk di-generate");

    const at = Math.floor(new Date("2026-05-07T10:00:00+07:00").getTime() / 1000);
    await sqlExecute(
      page,
      "INSERT INTO incidents (id, incident_number, reported_at, type, severity, description, status, report_submitted_to_bgn, created_at, updated_at) VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10)",
      ["INC-E2E-1", "INC-20260507-0001", at, "KERACUNAN", "HIGH", "Mual setelah makan ≥ 3 siswa", "OPEN", 0, at, at],
    );
    // A fresh page reads the new row through the hooks.
    await openView(page, server, "reports");
    await expect(page.getByRole("button", { name: "Laporan Insiden" })).toBeVisible();
    const incident = await report(
      page,
      download,
      "Laporan Insiden",
      "Laporan Insiden berhasil di-generate (1 insiden)",
    );
    expect(incident.name).toBe(`Laporan-Insiden-${CODE}-20260508.pdf`);
    const t = text(incident.path);
    for (const s of [
      "LAPORAN INVESTIGASI INSIDEN",
      "1 Insiden HIGH/CRITICAL aktif",
      "INC-20260507-0001",
      "Keracunan",
      "Mual setelah makan ≥ 3 siswa",
      "Investigasi belum dimulai",
    ]) {
      expect(t, `incident report lacks "${s}"`).toContain(s);
    }
    execFileSync("pdftoppm", ["-png", "-r", "60", incident.path, path.join(outDir, "report-incident")]);
  });

  test("SPJ of this month, with its marks in the embedded font", async ({ page, download }) => {
    const spj = await report(page, download, "SPJ Bulan Ini", "SPJ PDF berhasil dibuat. Cek folder Downloads.");
    expect(spj.name).toBe(`SPJ-${CODE}-20260501.pdf`);
    const t = text(spj.path);
    expect(t).toContain("Surat Pertanggungjawaban (SPJ)");
    expect(t).toContain("Periode 01/05/2026 – 31/05/2026");
    expect(t).toMatch(/Rasio cashless \d+\.\d% [✓✗]/);
    expect(t).toContain("(target ≥90%)");
    expect(fonts(spj.path)).toMatch(/DejaVuSans\s+CID TrueType\s+Identity-H\s+yes/);
    execFileSync("pdftoppm", ["-png", "-r", "60", spj.path, path.join(outDir, "report-spj")]);
  });

  test("workbook of all records, read back with openpyxl", async ({ page, download }) => {
    const workbook = await report(page, download, "Ekspor Excel", "Excel berhasil dibuat. Cek folder Downloads.");
    expect(workbook.name).toBe(`SORVEL-Export-${CODE}-20260508.xlsx`);
    const book = JSON.parse(execFileSync(PYTHON, [XLSX_READER, workbook.path]).toString());
    expect(book.sheets.map((s) => s.name)).toEqual([
      "Stok",
      "Transaksi",
      "Distribusi",
      "Produksi",
      "Bank Sampel",
      "Insiden",
      "Metadata",
    ]);
    expect(book.dateCells).toBe(0);
    const meta = Object.fromEntries(book.sheets.at(-1).rows);
    expect(meta["Kode BGN"]).toBe(CODE);
    expect(meta["Total Sheets"]).toBe("6");
    expect(meta["Period Start"]).toBe("Semua data");
    const dist = book.sheets.find((s) => s.name === "Distribusi").rows;
    expect(dist).toHaveLength(9);
    expect(typeof dist[1][3]).toBe("number");
  });

  test("harness panel renders", async ({ page }) => {
    for (const [w, h, scheme] of [
      [1440, 900, "light"],
      [1440, 900, "dark"],
      [1024, 768, "light"],
    ]) {
      await page.setViewportSize({ width: w, height: h });
      await page.evaluate((t) => document.documentElement.setAttribute("data-theme", t), scheme);
      // The picture is taken of the panel in that theme.
      await expect(page.locator("html")).toHaveAttribute("data-theme", scheme);
      await expect(page.getByRole("button", { name: "Laporan Harian" })).toBeVisible();
      await screenshot(page, `reports-harness-${w}-${scheme}`);
    }
  });
});
