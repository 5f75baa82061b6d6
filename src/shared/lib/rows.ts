import type { Row, SqlValue } from "@/shared/db/types";

/**
 * Column kinds of the row↔record conventions:
 * - text / number: pass through (null stays null)
 * - text?: nullable text; an empty text is written as NULL (a blank optional field is no value)
 * - instant: integer Unix seconds ↔ Date
 * - instant?: like instant, but null or 0 means none
 * - flag: 0/1 ↔ boolean
 * - flag?: tri-state, null stays null
 * - json: a JSON list column; stays text in the record (see parseJsonList)
 */
export type ColumnKind = "text" | "text?" | "number" | "instant" | "instant?" | "flag" | "flag?" | "json";
/** `default` is written when the record gives no value and read back in place of a stored NULL. */
export type ColumnSpec = ColumnKind | { kind: ColumnKind; default?: SqlValue };
/** Columns in table order, keyed by snake_case name. */
export type Columns = Readonly<Record<string, ColumnSpec>>;

const ACRONYM_FIELDS: Readonly<Record<string, string>> = {
  is_local_umkm: "isLocalUMKM",
  meets_akg: "meetsAKG",
};
// Column names come from the code's own lists, so this stays small; it spares a regular
// expression per field of every row read or written.
const FIELD_NAMES = new Map<string, string>();

/** snake_case column → camelCase field; the mapping is always driven from the column list. */
export function columnToField(column: string): string {
  let field = FIELD_NAMES.get(column);
  if (field === undefined) {
    field = ACRONYM_FIELDS[column] ?? column.replace(/_([a-z0-9])/g, (_, c: string) => c.toUpperCase());
    FIELD_NAMES.set(column, field);
  }
  return field;
}

// ---- row → record ----

export function instantFromRow(value: unknown): Date | null {
  if (value === null || value === undefined || value === "") return null;
  return new Date(Number(value) * 1000);
}

/** Nullable instants: null and 0 both mean "none". */
export function optionalInstantFromRow(value: unknown): Date | null {
  if (value === 0 || value === "0") return null;
  return instantFromRow(value);
}

export function flagFromRow(value: unknown): boolean {
  if (typeof value === "boolean") return value;
  if (typeof value === "number") return value !== 0;
  if (typeof value === "string") {
    if (value === "true") return true;
    const n = Number(value);
    return value.trim() !== "" && !Number.isNaN(n) && n !== 0;
  }
  return false;
}

export function triFlagFromRow(value: unknown): boolean | null {
  return value === null || value === undefined ? null : flagFromRow(value);
}

/** A JSON list column as a list: [] for null, empty, broken or non-array text. */
export function parseJsonList<T = unknown>(text: unknown): T[] {
  if (Array.isArray(text)) return text as T[];
  if (typeof text !== "string" || text.trim() === "") return [];
  try {
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) ? (parsed as T[]) : [];
  } catch {
    return [];
  }
}

// ---- record → row ----

/** floor(ms / 1000); accepts a Date or epoch milliseconds. */
export function instantToRow(value: Date | number | string | null | undefined): number | null {
  if (value === null || value === undefined || value === "") return null;
  const ms = value instanceof Date ? value.getTime() : new Date(value).getTime();
  return Number.isFinite(ms) ? Math.floor(ms / 1000) : null;
}

export function flagToRow(value: unknown): 0 | 1 {
  return value ? 1 : 0;
}

export function triFlagToRow(value: unknown): 0 | 1 | null {
  return value === null || value === undefined ? null : flagToRow(value);
}

function kindOf(spec: ColumnSpec): ColumnKind {
  return typeof spec === "string" ? spec : spec.kind;
}

function defaultOf(spec: ColumnSpec): SqlValue | undefined {
  return typeof spec === "string" ? undefined : spec.default;
}

function fromRowValue(kind: ColumnKind, value: unknown): unknown {
  switch (kind) {
    case "instant":
      return instantFromRow(value);
    case "instant?":
      return optionalInstantFromRow(value);
    case "flag":
      return flagFromRow(value);
    case "flag?":
      return triFlagFromRow(value);
    default:
      return value === undefined ? null : value;
  }
}

function toRowValue(kind: ColumnKind, value: unknown): SqlValue {
  switch (kind) {
    case "instant":
    case "instant?":
      return instantToRow(value as Date | number | null | undefined);
    case "flag":
      return flagToRow(value);
    case "flag?":
      return triFlagToRow(value);
    case "json":
      if (value === null || value === undefined || value === "") return null;
      return typeof value === "string" ? value : JSON.stringify(value);
    case "text?":
      if (value === null || value === undefined || value === "") return null;
      return typeof value === "string" ? value : String(value);
    case "number": {
      if (value === null || value === undefined || value === "") return null;
      const n = typeof value === "number" ? value : Number(value);
      return Number.isFinite(n) ? n : null;
    }
    default:
      if (value === null || value === undefined) return null;
      return typeof value === "string" ? value : String(value);
  }
}

/** A row → record function for one column list. */
export type RowMapper<T> = (row: Row) => T;

const MAPPERS = new WeakMap<Columns, RowMapper<unknown>>();

/**
 * The row → record function of a column list, worked out once: a year's list maps ten
 * thousand rows, and each row then costs one plain loop over prepared arrays instead of
 * walking the column list's entries again.
 */
export function rowMapper<T>(columns: Columns): RowMapper<T> {
  const known = MAPPERS.get(columns);
  if (known) return known as RowMapper<T>;
  const names = Object.keys(columns);
  const fields = names.map(columnToField);
  const kinds = names.map((c) => kindOf(columns[c]));
  const fallbacks = names.map((c) => defaultOf(columns[c]));
  const count = names.length;
  const mapper = (row: Row): T => {
    const record: Record<string, unknown> = {};
    for (let i = 0; i < count; i++) {
      let value: unknown = row[names[i]];
      if ((value === null || value === undefined) && fallbacks[i] !== undefined) value = fallbacks[i];
      record[fields[i]] = fromRowValue(kinds[i], value);
    }
    return record as T;
  };
  MAPPERS.set(columns, mapper as RowMapper<unknown>);
  return mapper;
}

/** Maps a selected row to its record by the table's columns. */
export function rowToRecord<T>(row: Row, columns: Columns): T {
  return rowMapper<T>(columns)(row);
}

/** The record's values in column order, ready to bind as $1…$k. */
export function recordToParams(record: object, columns: Columns): SqlValue[] {
  const source = record as Record<string, unknown>;
  return Object.entries(columns).map(([column, spec]) => {
    const value = source[columnToField(column)];
    const fallback = defaultOf(spec);
    if ((value === undefined || value === null) && fallback !== undefined) return fallback;
    return toRowValue(kindOf(spec), value);
  });
}

/** One field's value as its column binds it. */
export function fieldToParam(column: string, spec: ColumnSpec, value: unknown): SqlValue {
  return recordToParams({ [columnToField(column)]: value }, { [column]: spec })[0];
}

/** One field's value as the record reads it back after it was written to its column. */
export function fieldAsStored(column: string, spec: ColumnSpec, value: unknown): unknown {
  const row = { [column]: fieldToParam(column, spec, value) };
  return rowToRecord<Record<string, unknown>>(row, { [column]: spec })[columnToField(column)];
}
