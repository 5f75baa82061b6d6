/**
 * The program's CSV dialect: comma only, double quotes around a cell, no line breaks inside a
 * cell. Small enough to keep by hand, so it reads exactly what the templates write.
 */

import { downloadBlob } from "./download";

/** Header name (lower case) → cell text. */
export type CsvRow = Record<string, string>;

export interface CsvParseResult {
  headers: string[];
  rows: CsvRow[];
  /** For each row, the 1-based physical line it came from (blank lines and the header count). */
  rawLineNumbers: number[];
}

/** One line's cells: a quote opens a quoted part only at the very start of a cell. */
export function splitCsvLine(line: string): string[] {
  const cells: string[] = [];
  let cell = "";
  let quoted = false;
  for (let i = 0; i < line.length; i++) {
    const ch = line[i];
    if (quoted) {
      if (ch === '"') {
        if (line[i + 1] === '"') {
          cell += '"';
          i++;
        } else {
          quoted = false;
        }
      } else {
        cell += ch;
      }
    } else if (ch === '"' && cell === "") {
      quoted = true;
    } else if (ch === ",") {
      cells.push(cell.trim());
      cell = "";
    } else {
      cell += ch;
    }
  }
  cells.push(cell.trim());
  return cells;
}

export function parseCsv(text: string): CsvParseResult {
  const body = text.startsWith("\uFEFF") ? text.slice(1) : text;
  const lines = body.split(/\r?\n/);
  let headers: string[] | null = null;
  const rows: CsvRow[] = [];
  const rawLineNumbers: number[] = [];
  lines.forEach((line, index) => {
    if (line.trim() === "") return;
    const cells = splitCsvLine(line);
    if (headers === null) {
      headers = cells.map((h) => h.toLowerCase());
      return;
    }
    if (cells.every((c) => c === "")) return;
    const row: CsvRow = {};
    headers.forEach((name, i) => {
      row[name] = cells[i] ?? "";
    });
    rows.push(row);
    rawLineNumbers.push(index + 1);
  });
  return { headers: headers ?? [], rows, rawLineNumbers };
}

export type CsvValue = string | number | boolean | null | undefined;

export interface CsvWriteOptions {
  /**
   * For exports: a text cell that a spreadsheet would run as a formula gets a leading
   * apostrophe. Templates are written as they are.
   */
  formulaSafe?: boolean;
}

const PLAIN_NUMBER = /^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$/;
const FORMULA_START = /^[=+\-@\t\r]/;

function cellText(value: CsvValue, options: CsvWriteOptions): string {
  if (value === null || value === undefined) return "";
  let text = String(value);
  if (options.formulaSafe && typeof value === "string" && FORMULA_START.test(text) && !PLAIN_NUMBER.test(text)) {
    text = `'${text}`;
  }
  return /[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

/** Header line and rows, each line ended by CR LF. */
export function buildCsvTemplate(
  headers: readonly string[],
  rows: readonly (readonly CsvValue[])[],
  options: CsvWriteOptions = {},
): string {
  return [headers, ...rows].map((cells) => cells.map((c) => cellText(c, options)).join(",") + "\r\n").join("");
}

/** The writer for exports (audit log, shopping list): formula-looking cells are defused. */
export function buildCsvExport(headers: readonly string[], rows: readonly (readonly CsvValue[])[]): string {
  return buildCsvTemplate(headers, rows, { formulaSafe: true });
}

export const CSV_MIME = "text/csv;charset=utf-8;";
const UTF8_BOM = new Uint8Array([0xef, 0xbb, 0xbf]);

/** The file's bytes: the UTF-8 byte-order mark, then the text (so spreadsheets read UTF-8). */
export function csvBlob(text: string): Blob {
  return new Blob([UTF8_BOM, text], { type: CSV_MIME });
}

/** Hands the text to the web view as a downloaded file. */
export function downloadCsv(filename: string, text: string): void {
  downloadBlob(csvBlob(text), filename);
}
