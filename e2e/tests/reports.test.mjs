// The reports on the real host, from the demo data at the fixed clock: each harness button
// downloads its file under its name, the PDF part loads only on the first report, and the
// files read back with poppler and an independent spreadsheet reader.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { closeApp, startApp } from "../lib/app.mjs";
import { outDir, screenshot } from "../lib/browser.mjs";
import { harnessDist } from "../lib/server.mjs";
import { openView, sqlExecute, waitForToast } from "../lib/harness.mjs";

const CODE = "SPPG-1101-024";
const PYTHON = "/usr/bin/python3";
const XLSX_READER = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "lib", "read_xlsx.py");

const text = (file) =>
  execFileSync("pdftotext", ["-raw", file, "-"], { stdio: ["ignore", "pipe", "ignore"] })
    .toString()
    .replace(/\s+/g, " ");
const fonts = (file) => execFileSync("pdffonts", [file]).toString();

describe("reports from the harness", () => {
  let server;
  let browser;
  let page;
  let work;
  const requests = [];

  before(async () => {
    work = mkdtempSync(path.join(tmpdir(), "sorvel-e2e-reports-"));
    mkdirSync(outDir, { recursive: true });
    ({ server, browser } = await startApp({ harness: true }));
    page = await browser.context.newPage();
    page.on("request", (r) => requests.push(new URL(r.url()).pathname));
    await openView(page, server, "reports", { seed: 1 });
    await page.getByRole("button", { name: "Laporan Harian" }).waitFor();
  });

  after(async () => {
    await closeApp({ server, browser });
    if (work) rmSync(work, { recursive: true, force: true });
  });

  /** Clicks the button and saves the download; returns [name, path]. */
  async function download(label) {
    // Wait until the demo records have arrived through the hooks.
    await page.waitForSelector("[data-loaded='1'][data-busy='']");
    const [dl] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: label }).click()]);
    const name = dl.suggestedFilename();
    const file = path.join(work, name);
    await dl.saveAs(file);
    return [name, file];
  }

  test("the entry chunks hold neither writer; the PDF part arrives with the first report", async () => {
    const html = readFileSync(path.join(harnessDist, "index.html"), "utf8");
    const entry = [...html.matchAll(/(?:src|href)="\/(assets\/[^"]+\.js)"/g)].map((m) => m[1]);
    assert.ok(entry.length > 0);
    for (const f of entry) {
      const js = readFileSync(path.join(harnessDist, f), "utf8");
      assert.ok(!js.includes("jsPDF"), `${f} holds jsPDF`);
      assert.ok(!js.includes("ExcelJS"), `${f} holds ExcelJS`);
    }
    const renderChunk = readdirSync(path.join(harnessDist, "assets")).find((f) => /^render-.*\.js$/.test(f));
    assert.ok(renderChunk, "a separate PDF chunk");
    // Let the records load, then nothing of the PDF part has been fetched yet.
    await page.waitForLoadState("networkidle");
    assert.ok(!requests.some((p) => p.endsWith(renderChunk)), "PDF part fetched before any report");

    const [name, file] = await download("Laporan Harian");
    assert.ok(
      requests.some((p) => p.endsWith(renderChunk)),
      "PDF part fetched for the report",
    );
    assert.equal(name, `Laporan-Harian-${CODE}-20260508.pdf`);
    await waitForToast(page, "Laporan Harian berhasil di-generate");

    const t = text(file);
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
      assert.ok(t.includes(s), `daily report lacks "${s}":\n${t}`);
    }
    assert.ok(!t.includes("Checklist QC Harian"), "no QC section without QC logs");
    const f = fonts(file);
    assert.ok(!/yes\s+(yes|no)\s+(yes|no)/.test(f), `only standard fonts, none embedded:\n${f}`);
    execFileSync("pdftoppm", ["-png", "-r", "60", file, path.join(outDir, "report-daily")]);
  });

  test("weekly and monthly reports of the clock's week and month", async () => {
    const [weekly, wfile] = await download("Laporan Mingguan");
    assert.equal(weekly, `Laporan-Mingguan-${CODE}-20260504.pdf`);
    const w = text(wfile);
    assert.ok(w.includes("RPT-W-20260504-20260510"), w);
    assert.ok(w.includes("4 Mei 2026 – 10 Mei 2026"), w);
    assert.ok(w.includes("Pemenuhan Mandat Juknis SORVEL 2026"), w);
    execFileSync("pdftoppm", ["-png", "-r", "60", wfile, path.join(outDir, "report-weekly")]);

    const [monthly, mfile] = await download("Laporan Bulanan");
    assert.equal(monthly, `Laporan-Bulanan-${CODE}-202605.pdf`);
    const m = text(mfile);
    for (const s of [
      "RPT-M-202605",
      "Mei 2026",
      "Periode 31 hari operasi",
      "Pemenuhan Mandat Juknis SORVEL 2026 (Bulanan)",
      "Insiden: Tidak ada insiden tercatat bulan ini.",
    ]) {
      assert.ok(m.includes(s), `monthly report lacks "${s}":\n${m}`);
    }
    execFileSync("pdftoppm", ["-png", "-r", "60", mfile, path.join(outDir, "report-monthly")]);
  });

  test("incident report: none active gives the notice, an active one downloads", async () => {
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
    await page.getByRole("button", { name: "Laporan Insiden" }).waitFor();
    const [name, file] = await download("Laporan Insiden");
    assert.equal(name, `Laporan-Insiden-${CODE}-20260508.pdf`);
    await waitForToast(page, "Laporan Insiden berhasil di-generate (1 insiden)");
    const t = text(file);
    for (const s of [
      "LAPORAN INVESTIGASI INSIDEN",
      "1 Insiden HIGH/CRITICAL aktif",
      "INC-20260507-0001",
      "Keracunan",
      "Mual setelah makan ≥ 3 siswa",
      "Investigasi belum dimulai",
    ]) {
      assert.ok(t.includes(s), `incident report lacks "${s}":\n${t}`);
    }
    execFileSync("pdftoppm", ["-png", "-r", "60", file, path.join(outDir, "report-incident")]);
  });

  test("SPJ of this month, with its marks in the embedded font", async () => {
    const [name, file] = await download("SPJ Bulan Ini");
    assert.equal(name, `SPJ-${CODE}-20260501.pdf`);
    await waitForToast(page, "SPJ PDF berhasil dibuat. Cek folder Downloads.");
    const t = text(file);
    assert.ok(t.includes("Surat Pertanggungjawaban (SPJ)"), t);
    assert.ok(t.includes("Periode 01/05/2026 – 31/05/2026"), t);
    assert.ok(/Rasio cashless \d+\.\d% [✓✗]/.test(t), t);
    assert.ok(t.includes("(target ≥90%)"), t);
    assert.match(fonts(file), /DejaVuSans\s+CID TrueType\s+Identity-H\s+yes/);
    execFileSync("pdftoppm", ["-png", "-r", "60", file, path.join(outDir, "report-spj")]);
  });

  test("workbook of all records, read back with openpyxl", async () => {
    const [name, file] = await download("Ekspor Excel");
    assert.equal(name, `SORVEL-Export-${CODE}-20260508.xlsx`);
    await waitForToast(page, "Excel berhasil dibuat. Cek folder Downloads.");
    const book = JSON.parse(execFileSync(PYTHON, [XLSX_READER, file]).toString());
    assert.deepEqual(
      book.sheets.map((s) => s.name),
      ["Stok", "Transaksi", "Distribusi", "Produksi", "Bank Sampel", "Insiden", "Metadata"],
    );
    assert.equal(book.dateCells, 0);
    const meta = Object.fromEntries(book.sheets.at(-1).rows);
    assert.equal(meta["Kode BGN"], CODE);
    assert.equal(meta["Total Sheets"], "6");
    assert.equal(meta["Period Start"], "Semua data");
    const dist = book.sheets.find((s) => s.name === "Distribusi").rows;
    assert.equal(dist.length, 9);
    assert.equal(typeof dist[1][3], "number");
  });

  test("harness panel renders", async () => {
    for (const [w, h, scheme] of [
      [1440, 900, "light"],
      [1440, 900, "dark"],
      [1024, 768, "light"],
    ]) {
      await page.setViewportSize({ width: w, height: h });
      await page.evaluate((t) => document.documentElement.setAttribute("data-theme", t), scheme);
      await screenshot(page, `reports-harness-${w}-${scheme}`);
    }
  });
});
