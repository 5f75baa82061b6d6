/**
 * The layout kit every PDF report shares: page header, section headings, table theme,
 * page-space rule, signature block and page footer, and the reports' format functions.
 * It pulls in the PDF writer, so only the lazily loaded report part imports it.
 */
import type { jsPDF } from "jspdf";
import autoTable, { type CellHookData, type UserOptions } from "jspdf-autotable";
import type { Sppg } from "@/entities/sppg";
import { UNICODE_FONT, fitsWinAnsi, registerUnicodeFont, type FontStyle } from "./lib/fonts";

export { MONTH_NAMES, fileDateStamp, fmtDateLong, fmtDateShort, fmtRupiah, fmtTime, pad2 } from "./lib/format";

export const PAGE_MARGIN = 15;
export const BRAND_GREEN: [number, number, number] = [22, 163, 74];

type Rgb = [number, number, number];
type Colour = number | Rgb;

/** The style of every data table. */
export const TABLE_THEME = {
  theme: "striped",
  styles: { fontSize: 8, cellPadding: 1.5, textColor: 80, fillColor: 255, overflow: "linebreak" },
  headStyles: { fillColor: BRAND_GREEN, textColor: 255, fontStyle: "bold", fontSize: 8 },
  alternateRowStyles: { fillColor: 245 },
} as const satisfies Partial<UserOptions>;

/** Key-value summaries: plain, 9 pt, grey labels of fixed width, bold values. */
export function keyValueTheme(labelWidth: number): Partial<UserOptions> {
  return {
    theme: "plain",
    styles: { fontSize: 9, cellPadding: 1.5 },
    columnStyles: {
      0: { cellWidth: labelWidth, fontStyle: "normal", textColor: [80, 80, 80] },
      1: { fontStyle: "bold", halign: "left" },
    },
  };
}

// Reports set throughout in the bundled font (the incident and SPJ reports).
const unicodeDocs = new WeakSet<jsPDF>();

/** Sets the whole document in the bundled Unicode font. */
export function setUnicodeThroughout(doc: jsPDF): void {
  unicodeDocs.add(doc);
  registerUnicodeFont(doc, "normal");
  registerUnicodeFont(doc, "bold");
}

/** The font family for a text: Helvetica where it can draw it, else the bundled font. */
function fontFor(doc: jsPDF, text: string, style: FontStyle): string {
  if (unicodeDocs.has(doc) || !fitsWinAnsi(text)) {
    registerUnicodeFont(doc, style);
    return UNICODE_FONT;
  }
  return "helvetica";
}

function setColour(doc: jsPDF, c: Colour): void {
  if (typeof c === "number") doc.setTextColor(c);
  else doc.setTextColor(c[0], c[1], c[2]);
}

export interface TextStyle {
  size: number;
  style?: FontStyle;
  /** Grey level or RGB; left as it is when absent. */
  color?: Colour;
  align?: "left" | "right" | "center";
}

/** One line of text with y as its baseline, in the font that can draw it. */
export function drawText(doc: jsPDF, text: string, x: number, y: number, s: TextStyle): void {
  const style = s.style ?? "normal";
  doc.setFont(fontFor(doc, text, style), style);
  doc.setFontSize(s.size);
  if (s.color !== undefined) setColour(doc, s.color);
  doc.text(text, x, y, s.align && s.align !== "left" ? { align: s.align } : undefined);
}

function cellText(raw: unknown): string {
  if (raw === null || raw === undefined) return "";
  if (typeof raw === "object" && "content" in (raw as object)) return String((raw as { content: unknown }).content);
  return String(raw);
}

/**
 * A table through the table layout, with the bundled font on the cells that Helvetica
 * cannot draw (or on every cell of a Unicode document).
 */
export function drawTable(doc: jsPDF, options: UserOptions): void {
  const all = unicodeDocs.has(doc);
  const userHook = options.didParseCell;
  autoTable(doc, {
    ...options,
    didParseCell: (data: CellHookData) => {
      userHook?.(data);
      const text = data.cell.text.join("\n") || cellText(data.cell.raw);
      if (all || !fitsWinAnsi(text)) {
        const fs = data.cell.styles.fontStyle;
        const style: FontStyle = fs === "bold" || fs === "italic" ? fs : "normal";
        registerUnicodeFont(doc, style);
        data.cell.styles.font = UNICODE_FONT;
        data.cell.styles.fontStyle = style;
      }
    },
  });
}

export interface HeaderOptions {
  title: string;
  reportNumber: string;
  periodLabel: string;
  profile?: Sppg | null;
  margin?: number;
}

/** The first page's header; returns the cursor below it, always 55. */
export function renderPdfHeader(doc: jsPDF, o: HeaderOptions): number {
  const m = o.margin ?? PAGE_MARGIN;
  const right = doc.internal.pageSize.getWidth() - m;
  drawText(doc, o.title, m, 22, { size: 16, style: "bold", color: 0 });
  drawText(doc, `No. ${o.reportNumber}`, m, 28, { size: 9, color: 80 });
  drawText(doc, o.periodLabel, right, 28, { size: 9, color: 80, align: "right" });
  if (o.profile) {
    const p = o.profile;
    drawText(doc, p.name, m, 38, { size: 11, style: "bold", color: 0 });
    drawText(doc, `Kode BGN: ${p.code}  ·  ${p.address}, ${p.city}, ${p.province}`, m, 43, {
      size: 8,
      color: 100,
    });
  }
  doc.setDrawColor(220);
  doc.setLineWidth(0.2);
  doc.line(m, 47, right, 47);
  return 55;
}

/** Bold 10 pt heading at y; the table under it starts at the returned y. */
export function renderSectionHeading(doc: jsPDF, text: string, margin: number, y: number): number {
  drawText(doc, text, margin, y, { size: 10, style: "bold", color: 0 });
  return y + 4;
}

/** A new page (cursor at resetY) when `needed` mm would pass 25 mm above the page's foot. */
export function ensurePageSpace(doc: jsPDF, currentY: number, needed: number, resetY = 20): number {
  if (currentY + needed > doc.internal.pageSize.getHeight() - 25) {
    doc.addPage();
    return resetY;
  }
  return currentY;
}

/** The y below the last table drawn. */
export function autoTableFinalY(doc: jsPDF): number {
  return (doc as unknown as { lastAutoTable?: { finalY?: number } }).lastAutoTable?.finalY ?? 0;
}

export interface FooterOptions {
  yStart: number;
  margin?: number;
  signedBy?: string | null;
  kepalaName?: string | null;
}

/** The signature block at the foot of the last page, then "Halaman i / n" on every page. */
export function renderPdfFooter(doc: jsPDF, o: FooterOptions): void {
  const m = o.margin ?? PAGE_MARGIN;
  const width = doc.internal.pageSize.getWidth();
  const height = doc.internal.pageSize.getHeight();
  let y = o.yStart;
  if (y > height - 50) {
    doc.addPage();
    y = height - 60;
  } else {
    y = Math.max(y, height - 60);
  }
  doc.setDrawColor(180);
  doc.setLineWidth(0.2);
  doc.line(m, y, m + 60, y);
  doc.line(width - m - 60, y, width - m, y);
  drawText(doc, "Disusun oleh", m, y + 5, { size: 8, color: 80 });
  drawText(doc, "Mengetahui Kepala SPPG", width - m, y + 5, { size: 8, color: 80, align: "right" });
  if (o.signedBy) drawText(doc, o.signedBy, m, y + 10, { size: 8, style: "bold", color: 0 });
  if (o.kepalaName) {
    drawText(doc, o.kepalaName, width - m, y + 10, { size: 8, style: "bold", color: 0, align: "right" });
  }
  const pages = doc.getNumberOfPages();
  for (let i = 1; i <= pages; i++) {
    doc.setPage(i);
    drawText(doc, `Halaman ${i} / ${pages}  ·  AUDIT-READY · auto-generated SORVEL Dashboard`, width / 2, height - 8, {
      size: 7,
      color: 150,
      align: "center",
    });
  }
}
