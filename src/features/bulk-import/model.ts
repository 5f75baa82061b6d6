import type { ReactNode } from "react";
import { parseCsv, type CsvRow } from "@/shared/lib/csv";
import { errorMessage } from "@/shared/lib/error-message";

export interface ImportColumn<T> {
  /** CSV header, lower case; also the template's header. */
  key: string;
  /** Preview heading and the prefix of every error of the column. */
  label: string;
  required?: boolean;
  sample: string;
  parse: (value: string, row: CsvRow) => unknown;
  apply: (record: T, value: never) => void;
}

export interface BulkImportConfig<T> {
  entityLabel: string;
  entityLabelPlural: string;
  columns: readonly ImportColumn<T>[];
  templateRows: readonly (readonly string[])[];
  buildBase: () => T;
  onSubmit: (records: T[]) => Promise<{ imported: number }>;
  notes?: ReactNode;
  /** The kind's query-key family, refreshed after an import. */
  queryKey: readonly unknown[];
}

/** Typed column helper: `apply` receives what `parse` returned. */
export function column<T, V>(c: {
  key: string;
  label: string;
  required?: boolean;
  sample: string;
  parse: (value: string, row: CsvRow) => V;
  apply: (record: T, value: V) => void;
}): ImportColumn<T> {
  return c as unknown as ImportColumn<T>;
}

export interface ParsedRow<T> {
  lineNumber: number;
  raw: CsvRow;
  value: T | null;
  errors: string[];
}

export interface ImportValidation<T> {
  /** Rows read, header and skipped lines not counted. */
  rowCount: number;
  missingHeaders: string[];
  rows: ParsedRow<T>[];
  valid: ParsedRow<T>[];
  invalid: ParsedRow<T>[];
}

const MAX_ID_DRAWS = 50;

/** Validates the loaded text; null when there is nothing to read. */
export function validateCsv<T>(
  text: string,
  config: Pick<BulkImportConfig<T>, "columns" | "buildBase">,
): ImportValidation<T> | null {
  if (text.trim() === "") return null;
  const parsed = parseCsv(text);
  const headers = new Set(parsed.headers);
  const missingHeaders = config.columns.filter((c) => c.required && !headers.has(c.key)).map((c) => c.key);
  // Ids are drawn per row; a repeat within one file would overwrite an earlier row.
  const usedIds = new Set<string>();
  const rows = parsed.rows.map((raw, i): ParsedRow<T> => {
    let record = config.buildBase();
    for (let draw = 1; draw < MAX_ID_DRAWS && usedIds.has(idOf(record)); draw++) {
      record = config.buildBase();
    }
    usedIds.add(idOf(record));
    const errors: string[] = [];
    for (const col of config.columns) {
      const cell = (raw[col.key] ?? "").trim();
      if (cell === "") {
        if (col.required) errors.push(`Kolom "${col.label}" wajib diisi`);
        continue;
      }
      try {
        (col.apply as (r: T, v: unknown) => void)(record, col.parse(cell, raw));
      } catch (error) {
        errors.push(`${col.label}: ${errorMessage(error)}`);
      }
    }
    return {
      lineNumber: parsed.rawLineNumbers[i],
      raw,
      value: errors.length ? null : record,
      errors,
    };
  });
  return {
    rowCount: parsed.rows.length,
    missingHeaders,
    rows,
    valid: rows.filter((r) => r.errors.length === 0),
    invalid: rows.filter((r) => r.errors.length > 0),
  };
}

function idOf(record: unknown): string {
  const id = (record as { id?: unknown } | null)?.id;
  return typeof id === "string" ? id : "";
}

export function canImport(v: ImportValidation<unknown> | null, submitting: boolean): boolean {
  return !!v && v.missingHeaders.length === 0 && v.valid.length > 0 && !submitting;
}

/** "template-<label>.csv", the label lower-cased with blanks as hyphens. */
export function templateFileName(entityLabel: string): string {
  return `template-${entityLabel.toLowerCase().replace(/\s+/g, "-")}.csv`;
}

/** The template's header and rows (or one row of samples when a config has none). */
export function templateContent<T>(config: BulkImportConfig<T>): {
  headers: string[];
  rows: (readonly string[])[];
} {
  return {
    headers: config.columns.map((c) => c.key),
    rows: config.templateRows.length ? [...config.templateRows] : [config.columns.map((c) => c.sample)],
  };
}

/** Prefix + time in ms (base 36) + "-" + up to three random base-36 characters, upper case. */
export function importId(prefix: string): string {
  const time = Date.now().toString(36).toUpperCase();
  const random = Math.random().toString(36).slice(2, 5).toUpperCase();
  return `${prefix}${time}-${random}`;
}
