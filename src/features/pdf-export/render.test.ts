// The PDFs read back with poppler-utils: texts, fonts, positions and colours.
import { afterAll, describe, expect, it } from "vitest";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { jsPDF } from "jspdf";
import {
  renderDailyReport,
  renderIncidentReport,
  renderSpjReport,
  renderWeeklyReport,
  type RenderedFile,
} from "./lib/render";
import { renderPdfFooter, renderPdfHeader } from "./pdfHelpers";
import { NO_INCIDENTS } from "./model/incident";
import { generateIncidentReportPdf } from "./index";
import { at, batch, distribution, incident, menu, noRecords, profile, recipe, txn } from "./test/fixtures";

const dir = mkdtempSync(path.join(tmpdir(), "sorvel-pdf-"));
afterAll(() => rmSync(dir, { recursive: true, force: true }));

const PT_PER_MM = 72 / 25.4;
let n = 0;
function save(file: RenderedFile | ArrayBuffer): string {
  const p = path.join(dir, `${++n}.pdf`);
  writeFileSync(p, new Uint8Array(file instanceof ArrayBuffer ? file : file.bytes));
  return p;
}
const quiet = { stdio: ["ignore", "pipe", "ignore"] as ["ignore", "pipe", "ignore"] };
function text(file: string, page?: number): string {
  const range = page ? ["-f", String(page), "-l", String(page)] : [];
  return execFileSync("pdftotext", ["-raw", ...range, file, "-"], quiet)
    .toString()
    .replace(/\s+/g, " ")
    .trim();
}
const fonts = (file: string) => execFileSync("pdffonts", [file], quiet).toString();
const pages = (file: string) => Number(/Pages:\s+(\d+)/.exec(execFileSync("pdfinfo", [file]).toString())?.[1]);

interface Word {
  page: number;
  text: string;
  xMin: number;
  yMin: number;
  yMax: number;
}
function words(file: string): Word[] {
  const html = execFileSync("pdftotext", ["-bbox", file, "-"], quiet).toString();
  const out: Word[] = [];
  html
    .split("<page ")
    .slice(1)
    .forEach((chunk, i) => {
      for (const m of chunk.matchAll(
        /<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<\/word>/g,
      )) {
        out.push({
          page: i + 1,
          text: m[4],
          xMin: +m[1] / PT_PER_MM,
          yMin: +m[2] / PT_PER_MM,
          yMax: +m[3] / PT_PER_MM,
        });
      }
    });
  return out;
}
/** The word's baseline lies inside its box, near the bottom (descenders below). */
function expectBaseline(w: Word | undefined, mm: number) {
  expect(w).toBeDefined();
  expect(w!.yMin).toBeLessThan(mm);
  expect(w!.yMax).toBeGreaterThan(mm);
  expect(w!.yMax - mm).toBeLessThan(1.5);
}

const dailyInput = (schoolName = "SD Negeri 3") => ({
  date: at(2026, 5, 8),
  profile: profile(),
  batches: [
    batch("1", {
      actualPortions: 2480,
      plannedPortions: 2500,
      finalTemperature: 78.5,
      status: "DISTRIBUTING" as const,
    }),
  ],
  distributions: [distribution("1", { status: "ISSUE", temperatureAtArrival: 58 }, schoolName)],
  qcLogs: [],
  signedBy: "Hendra Saputra",
});

// poppler runs as child processes, slow on a loaded machine.
describe("periodic reports", { timeout: 60000 }, () => {
  it("draw Helvetica only, the header at its place and the table header in brand green", () => {
    const file = save(renderDailyReport(dailyInput()));
    expect(text(file)).toContain("78.5°C OK");
    expect(text(file)).toContain("58.0°C X");
    expect(fonts(file)).not.toMatch(/\byes\b/);
    const all = words(file);
    expectBaseline(
      all.find((w) => w.text === "LAPORAN"),
      22,
    );
    const disusun = all.find((w) => w.text === "Disusun");
    expectBaseline(disusun, 242);

    // A pixel inside the first table's header row, just left of its first word.
    const head = all.find((w) => w.text === "No." && w.yMin > 60);
    const png = path.join(dir, "daily");
    execFileSync("pdftoppm", ["-r", "72", "-f", "1", "-l", "1", file, png]);
    const ppm = readFileSync(`${png}-1.ppm`);
    const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.toString("latin1", 0, 40));
    const width = Number(header![1]);
    const offset = header![0].length;
    const x = Math.round((head!.xMin - 0.8) * PT_PER_MM);
    const y = Math.round(((head!.yMin + head!.yMax) / 2) * PT_PER_MM);
    const i = offset + (y * width + x) * 3;
    // The writer stores colours with three decimals, so a channel may land one step off.
    [22, 163, 74].forEach((c, k) => expect(Math.abs(ppm[i + k] - c)).toBeLessThanOrEqual(1));
  });

  it("draw a typed name outside Windows ANSI in the embedded font", () => {
    const file = save(renderDailyReport(dailyInput("SD Ĉ ≥ Ꮚ")));
    expect(text(file)).toContain("SD Ĉ ≥");
    expect(fonts(file)).toMatch(/DejaVuSans\s+CID TrueType\s+Identity-H\s+yes/);
  });

  it("number every page with the final count", () => {
    const menus = Array.from({ length: 60 }, (_, i) => menu(`m${i}`, at(2026, 5, 4 + (i % 7)), recipe(`R${i}`)));
    const file = save(
      renderWeeklyReport({
        ...noRecords({ menus }),
        periodStart: at(2026, 5, 4),
        periodEnd: at(2026, 5, 10, 23, 59, 59, 999),
      }),
    );
    const count = pages(file);
    expect(count).toBeGreaterThan(1);
    for (let i = 1; i <= count; i++) expect(text(file, i)).toContain(`Halaman ${i} / ${count} · AUDIT-READY`);
  });
});

describe("signature block", { timeout: 60000 }, () => {
  it.each([
    [250, 2, 242],
    [247, 1, 252],
    [200, 1, 242],
  ])("content ending at %i mm: page %i, 'Disusun oleh' at %i mm", (yStart, page, y) => {
    const doc = new jsPDF({ unit: "mm", format: "a4" });
    renderPdfHeader(doc, { title: "UJI", reportNumber: "X", periodLabel: "P" });
    renderPdfFooter(doc, { yStart, signedBy: "A", kepalaName: "B" });
    const file = save(doc.output("arraybuffer"));
    const w = words(file).find((x) => x.text === "Disusun");
    expect(w?.page).toBe(page);
    expectBaseline(w, y);
    expect(text(file, page)).toContain(`Halaman ${page} / ${page}`);
  });
});

describe("incident and SPJ reports", { timeout: 60000 }, () => {
  it("SPJ marks come back through the embedded font", () => {
    const file = save(
      renderSpjReport({
        periodStart: at(2026, 5, 1),
        periodEnd: at(2026, 5, 31, 23, 59, 59),
        periodLabel: "Mei 2026",
        profile: profile(),
        transactions: [
          txn("1", { supplierId: "S1", amount: 100_000 }),
          txn("2", { paymentMethod: "CASH", amount: 100_000 }),
        ],
        suppliers: [{ id: "S1", name: "Tani", isLocalUMKM: true }],
      }),
    );
    const t = text(file);
    expect(t).toContain("50.0% ✗ Di bawah target (target ≥90%)");
    expect(t).toContain("Rasio pembelian UMKM lokal: 50.0% ✗ (target Juknis ≥75%)");
    expect(t).toContain("Total Pengeluaran: Rp 200.000");
    expect(fonts(file)).toMatch(/DejaVuSans\s+CID TrueType\s+Identity-H\s+yes/);
    expect(fonts(file)).not.toMatch(/Helvetica.*yes/);
  });

  it("SPJ without expenses is the Nihil document, signed at the foot", () => {
    const file = save(
      renderSpjReport({
        periodStart: at(2026, 5, 1),
        periodEnd: at(2026, 5, 31, 23, 59, 59),
        periodLabel: "Mei 2026",
        transactions: [txn("i", { type: "INCOME" })],
        suppliers: [],
        bendaharaName: "Fajar",
        signedBy: "ignored",
      }),
    );
    const t = text(file);
    expect(t).toContain("Periode Mei 2026 Tidak ada transaksi pengeluaran dalam periode ini. SPJ Nihil.");
    expect(t).toContain("Fajar");
    expect(t).not.toContain("ignored");
    expectBaseline(
      words(file).find((w) => w.text === "Disusun"),
      242,
    );
  });

  it("three incidents take a page each after the summary", () => {
    const list = [
      incident("1", {
        incidentNumber: "INC-1",
        severity: "CRITICAL",
        rootCauseAnalysis: "Suhu ≤ 60°C",
        symptoms: "Mual",
      }),
      incident("2", { incidentNumber: "INC-2", notes: "Catatan" }),
      incident("3", { incidentNumber: "INC-3", reportSubmittedToBgn: true, reportSubmittedAt: at(2026, 5, 7) }),
    ];
    const file = save(
      renderIncidentReport(
        {
          incidents: list,
          profile: profile(),
          schoolsById: new Map(),
          batchesById: new Map(),
          distributionsById: new Map(),
          periodLabel: "3 Insiden aktif",
        },
        at(2026, 5, 8, 12),
      ),
    );
    const count = pages(file);
    expect(count).toBeGreaterThanOrEqual(3);
    const t = text(file);
    for (const s of [
      "Ringkasan Insiden",
      "INC-1",
      "Investigasi & Tindakan",
      "Suhu ≤ 60°C",
      "Gejala / Symptoms",
      "Catatan Tambahan",
      "YA (7 Mei 2026)",
    ]) {
      expect(t).toContain(s);
    }
    expect(text(file, count)).toContain("INC-3");
  });

  it("an empty incident list rejects after loading the writer and saves nothing", async () => {
    await expect(
      generateIncidentReportPdf({
        incidents: [],
        schoolsById: new Map(),
        batchesById: new Map(),
        distributionsById: new Map(),
        periodLabel: "",
      }),
    ).rejects.toThrow(NO_INCIDENTS);
  });
});
