/**
 * The lazily loaded report part: the PDF writer, its table layout, the bundled font and the
 * drawing of every report. Each renderer returns the finished file; saving is the caller's.
 */
import { jsPDF } from "jspdf";
import type { UserOptions } from "jspdf-autotable";
import {
  BRAND_GREEN,
  PAGE_MARGIN,
  TABLE_THEME,
  autoTableFinalY,
  drawTable,
  drawText,
  ensurePageSpace,
  keyValueTheme,
  renderPdfFooter,
  renderPdfHeader,
  renderSectionHeading,
  setUnicodeThroughout,
} from "../pdfHelpers";
import { buildDailyReport, buildMonthlyReport, buildWeeklyReport } from "../model/periodic";
import {
  NO_INCIDENTS,
  incidentPage,
  incidentReportMeta,
  incidentSummaryRows,
  type IncidentReportInput,
} from "../model/incident";
import { buildSpjContent, type SpjReportInput } from "../model/spj";
import type {
  ColumnSpec,
  DailyReportInput,
  MonthlyReportInput,
  PeriodicReport,
  WeeklyReportInput,
} from "../model/types";

export interface RenderedFile {
  fileName: string;
  bytes: ArrayBuffer;
}

const M = PAGE_MARGIN;

function newDoc(): jsPDF {
  return new jsPDF({ unit: "mm", format: "a4", orientation: "portrait" });
}

function columnStyles(columns: Record<number, ColumnSpec> | undefined): UserOptions["columnStyles"] {
  const out: NonNullable<UserOptions["columnStyles"]> = {};
  for (const [k, c] of Object.entries(columns ?? {})) {
    out[k] = { ...(c.width ? { cellWidth: c.width } : {}), ...(c.align ? { halign: c.align } : {}) };
  }
  return out;
}

function finish(doc: jsPDF, fileName: string): RenderedFile {
  return { fileName, bytes: doc.output("arraybuffer") };
}

/** The common layout of the daily, weekly and monthly reports. */
export function renderPeriodic(report: PeriodicReport): RenderedFile {
  const doc = newDoc();
  let y = renderPdfHeader(doc, { ...report, margin: M });
  for (const block of report.blocks) {
    if (block.kind === "summary") {
      // In the grey the header left set.
      drawText(doc, block.title, M, y, { size: 11, style: "bold" });
      y += 6;
      drawTable(doc, {
        ...keyValueTheme(block.labelWidth),
        startY: y,
        margin: { left: M, right: M },
        body: block.rows,
      });
      y = autoTableFinalY(doc) + 8;
    } else if (block.kind === "table") {
      if (block.need) y = ensurePageSpace(doc, y, block.need);
      const startY = renderSectionHeading(doc, block.heading, M, y);
      drawTable(doc, {
        ...TABLE_THEME,
        startY,
        margin: { left: M, right: M },
        head: [block.head],
        body: block.body,
        columnStyles: columnStyles(block.columns),
      });
      y = autoTableFinalY(doc) + (block.gapAfter ?? 8);
    } else {
      y = ensurePageSpace(doc, y, block.need);
      drawText(doc, block.text, M, y, { size: 9, style: "bold", color: BRAND_GREEN });
      doc.setTextColor(0);
      y += 12;
    }
  }
  renderPdfFooter(doc, { yStart: y, margin: M, signedBy: report.signedBy, kepalaName: report.profile?.kepalaName });
  return finish(doc, report.fileName);
}

export const renderDailyReport = (input: DailyReportInput) => renderPeriodic(buildDailyReport(input));
export const renderWeeklyReport = (input: WeeklyReportInput) => renderPeriodic(buildWeeklyReport(input));
export const renderMonthlyReport = (input: MonthlyReportInput) => renderPeriodic(buildMonthlyReport(input));

/** A text in a one-cell table. */
function textBox(
  doc: jsPDF,
  y: number,
  text: string,
  fill: [number, number, number],
  extra: Partial<UserOptions["styles"]> = {},
) {
  drawTable(doc, {
    theme: "plain",
    startY: y,
    margin: { left: M, right: M },
    body: [[text]],
    styles: { fontSize: 9, cellPadding: 2, fillColor: fill, ...extra },
  });
  return autoTableFinalY(doc) + 6;
}

const SLATE_50: [number, number, number] = [248, 250, 252];

export function renderIncidentReport(input: IncidentReportInput, today: Date = new Date()): RenderedFile {
  if (input.incidents.length === 0) throw new Error(NO_INCIDENTS);
  const meta = incidentReportMeta(input, today);
  const doc = newDoc();
  setUnicodeThroughout(doc);
  let y = renderPdfHeader(doc, { ...meta, periodLabel: input.periodLabel, profile: input.profile, margin: M });
  drawText(doc, "Ringkasan Insiden", M, y, { size: 11, style: "bold", color: 0 });
  y += 6;
  drawTable(doc, {
    ...keyValueTheme(50),
    startY: y,
    margin: { left: M, right: M },
    body: incidentSummaryRows(input.incidents),
  });
  y = autoTableFinalY(doc) + 6;

  input.incidents.forEach((incident, index) => {
    if (index > 0 || y > 100) {
      doc.addPage();
      y = 20;
    }
    const page = incidentPage(incident, input);
    doc.setFillColor(...page.color);
    doc.rect(M, y, 22, 7, "F");
    drawText(doc, page.severity, M + 11, y + 5, { size: 8, style: "bold", color: 255, align: "center" });
    drawText(doc, page.number, M + 26, y + 5, { size: 13, style: "bold", color: 0 });
    drawText(doc, page.statusLabel, doc.internal.pageSize.getWidth() - M, y + 5, {
      size: 9,
      color: 80,
      align: "right",
    });
    y += 12;
    drawTable(doc, {
      theme: "striped",
      startY: y,
      margin: { left: M, right: M },
      body: page.details,
      styles: { fontSize: 8.5, cellPadding: 1.5, textColor: 80 },
      alternateRowStyles: { fillColor: 245 },
      columnStyles: {
        0: { cellWidth: 50, fontStyle: "bold", textColor: [80, 80, 80] },
        1: { halign: "left" },
      },
    });
    y = autoTableFinalY(doc) + 6;

    const heading = (text: string) => {
      drawText(doc, text, M, y, { size: 9, style: "bold", color: 0 });
      y += 4;
    };
    heading("Deskripsi Insiden");
    y = textBox(doc, y, page.description, SLATE_50);
    if (page.symptoms) {
      heading("Gejala / Symptoms");
      y = textBox(doc, y, page.symptoms, [254, 243, 199]);
    }
    if (page.investigation.length > 0) {
      heading("Investigasi & Tindakan");
      drawTable(doc, {
        ...TABLE_THEME,
        startY: y,
        margin: { left: M, right: M },
        head: [["Aspek", "Penjelasan"]],
        body: page.investigation,
        columnStyles: { 0: { cellWidth: 50, fontStyle: "bold" } },
      });
      y = autoTableFinalY(doc) + 6;
    } else {
      y = textBox(
        doc,
        y,
        "Investigasi belum dimulai atau analisis akar masalah / tindakan korektif / preventif belum diisi.",
        SLATE_50,
        { fontStyle: "italic", textColor: [150, 150, 150] },
      );
    }
    if (page.notes) {
      heading("Catatan Tambahan");
      y = textBox(doc, y, page.notes, SLATE_50);
    }
  });
  renderPdfFooter(doc, { yStart: y + 8, margin: M, signedBy: input.signedBy, kepalaName: input.profile?.kepalaName });
  return finish(doc, meta.fileName);
}

export function renderSpjReport(input: SpjReportInput): RenderedFile {
  const c = buildSpjContent(input);
  const doc = newDoc();
  setUnicodeThroughout(doc);
  let y = renderPdfHeader(doc, {
    title: c.title,
    reportNumber: c.reportNumber,
    periodLabel: c.headerPeriod,
    profile: input.profile,
    margin: M,
  });
  const signers = { margin: M, signedBy: c.leftSigner, kepalaName: c.kepalaName };
  if (!c.body) {
    drawText(doc, `Periode ${c.periodLabel}`, M, 60, { size: 11, style: "bold", color: 80 });
    drawText(doc, "Tidak ada transaksi pengeluaran dalam periode ini. SPJ Nihil.", M, 67, { size: 10, color: 80 });
    renderPdfFooter(doc, { ...signers, yStart: 85 });
    return finish(doc, c.fileName);
  }
  const b = c.body;
  const section = (title: string, head: string[], body: string[][], extra: Partial<UserOptions> = {}) => {
    const startY = renderSectionHeading(doc, title, M, y);
    drawTable(doc, { ...TABLE_THEME, startY, margin: { left: M, right: M }, head: [head], body, ...extra });
  };
  section("1. Ringkasan Periode", ["Keterangan", "Nilai"], b.summary);
  y = autoTableFinalY(doc) + 6;

  y = ensurePageSpace(doc, y, 40);
  section("2. Rincian per Kategori", ["Kategori", "Jumlah", "Total", "Share"], b.categories, {
    columnStyles: { 2: { halign: "right" }, 3: { halign: "right" } },
  });
  y = autoTableFinalY(doc) + 6;

  y = ensurePageSpace(doc, y, 40);
  if (b.suppliers && b.umkmLine) {
    section("3. Rincian per Supplier (Pembelian Bahan)", ["Supplier", "Kategori", "Jumlah", "Total"], b.suppliers, {
      columnStyles: { 3: { halign: "right" } },
    });
    y = autoTableFinalY(doc) + 4;
    drawText(doc, b.umkmLine, M, y, { size: 8, color: 80 });
    y += 6;
  } else {
    y = renderSectionHeading(doc, "3. Rincian per Supplier (Pembelian Bahan)", M, y);
    drawText(doc, "Tidak ada transaksi pembelian bahan dalam periode ini.", M, y, {
      size: 8,
      style: "italic",
      color: 120,
    });
    y += 6;
  }

  y = ensurePageSpace(doc, y, 40);
  section(
    "4. Daftar Lengkap Transaksi",
    ["Tanggal", "No. Transaksi", "Kategori", "Keterangan", "Metode", "Nilai"],
    b.lines,
    {
      styles: { ...TABLE_THEME.styles, fontSize: 7 },
      columnStyles: { 0: { cellWidth: 18 }, 1: { cellWidth: 28 }, 5: { cellWidth: 24, halign: "right" } },
    },
  );
  y = autoTableFinalY(doc) + 4;
  drawText(doc, b.totalLine, doc.internal.pageSize.getWidth() - M, y, {
    size: 9,
    style: "bold",
    color: 0,
    align: "right",
  });
  y += 8;
  renderPdfFooter(doc, { ...signers, yStart: y + 4 });
  return finish(doc, c.fileName);
}
