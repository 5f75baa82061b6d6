import { db, loadBrowserStore, isSqlite, type DbAdapter, type Row, type SqlValue } from "@/shared/db";
import { columnToField, recordToParams, type ColumnSpec } from "@/shared/lib/rows";
import { downloadBlob } from "@/shared/lib/download";
import { errorMessage } from "@/shared/lib/error-message";
import { sqlIdent } from "@/shared/lib/sql-builder";
import { yieldToPage } from "@/shared/lib/yield-to-page";
import { BACKUP_KEYS, BACKUP_TABLES, type BackupKey, type BackupTable } from "../model/tables";

export { BACKUP_KEYS, BACKUP_TABLES, type BackupKey };

export const BACKUP_SCHEMA = "sorvel-backup-v1";
export const STORE_VERSION = 11;
export const MANUAL_BACKUP_VERSION = "0.4.0";
export const AUTO_BACKUP_VERSION = "0.2.0";
export const MAX_BACKUP_BYTES = 50 * 1024 * 1024;
export { SEED_SKIP_KEY } from "./seed-skip";
export const ISO_DATE_REGEX = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d{1,3})?Z$/;

/** A record as the file holds it: camelCase fields, ISO texts for instants, booleans for flags. */
export type BackupRow = Record<string, unknown>;
export type BackupCounts = Record<BackupKey, number>;

export interface BackupFile {
  $schema: string;
  exportedAt: string;
  dexieVersion: number;
  appVersion: string;
  sppgCode: string | null;
  tables: Record<BackupKey, BackupRow[]>;
  counts: BackupCounts;
}

export type ValidationResult = { ok: true; file: BackupFile } | { ok: false; message: string };

// The start-empty choice: its own module, so start-up reads it without this one.
export { isSeedSkipped, setSeedSkipped } from "./seed-skip";
import { setSeedSkipped } from "./seed-skip";

// ---- small helpers ----

export function formatBytes(n: number): string {
  if (n < 1024) return `${n} B`;
  if (n < 1024 * 1024) return `${(n / 1024).toFixed(1)} KB`;
  return `${(n / (1024 * 1024)).toFixed(2)} MB`;
}

export function sumRows(counts: Partial<Record<string, number>>): number {
  return Object.values(counts).reduce<number>((sum, n) => sum + (typeof n === "number" ? n : 0), 0);
}

function kindOf(spec: ColumnSpec): string {
  return typeof spec === "string" ? spec : spec.kind;
}

function columnsOf(table: BackupTable): [string, ColumnSpec][] {
  return Object.entries(table.def.columns);
}

/** The record in file form: the kind's fields in column order, dates as ISO texts. */
function toBackupRow(table: BackupTable, record: Record<string, unknown>): BackupRow {
  const row: BackupRow = {};
  for (const [column] of columnsOf(table)) {
    const field = columnToField(column);
    const value = record[field];
    row[field] = value instanceof Date ? value.toISOString() : (value ?? null);
  }
  return row;
}

// ---- export ----

/**
 * The export reads, and later writes out, a year's records in slices of about this many
 * characters (a table of recipes with their covers is megabytes). Between two slices the page
 * gets to draw and take input, so the export never holds the screen for seconds at once.
 */
export const EXPORT_SLICE_CHARS = 256 * 1024;
/** Rows of a table's first slice, before its rows' size is known; and the most of any slice. */
const FIRST_SLICE_ROWS = 16;
const MAX_SLICE_ROWS = 2000;

/** About the characters a selected row's values take. */
function rowChars(row: Row): number {
  let chars = 0;
  for (const key in row) {
    const value = row[key];
    chars += typeof value === "string" ? value.length + key.length : key.length + 8;
  }
  return chars;
}

async function readSql(adapter: DbAdapter): Promise<Record<BackupKey, BackupRow[]>> {
  const tables = {} as Record<BackupKey, BackupRow[]>;
  // Children first: a child row read earlier than its parent table still finds its parent.
  for (const table of [...BACKUP_TABLES].reverse()) {
    const rows: BackupRow[] = [];
    let limit = FIRST_SLICE_ROWS;
    // By rowid from the last one read, so a row added or removed meanwhile shifts nothing.
    for (let after = -1; ;) {
      const slice = await adapter.select<Row & { backup_rowid: number }>(
        `SELECT rowid AS backup_rowid, * FROM ${table.def.table} WHERE rowid > $1 ORDER BY rowid LIMIT $2`,
        [after, limit],
      );
      let chars = 0;
      for (const r of slice) {
        chars += rowChars(r);
        rows.push(toBackupRow(table, table.def.fromRow(r) as Record<string, unknown>));
      }
      if (slice.length < limit) break;
      after = slice[slice.length - 1].backup_rowid;
      limit = Math.max(1, Math.min(MAX_SLICE_ROWS, Math.floor((EXPORT_SLICE_CHARS * slice.length) / chars)));
      await yieldToPage();
    }
    tables[table.key] = rows;
  }
  return tables;
}

async function readBrowser(): Promise<Record<BackupKey, BackupRow[]>> {
  const tables = {} as Record<BackupKey, BackupRow[]>;
  const browserStore = await loadBrowserStore();
  const stores = BACKUP_KEYS.map((k) => browserStore.table(k));
  await browserStore.transaction("r", stores, async () => {
    for (const table of BACKUP_TABLES) {
      const records = await browserStore.table(table.key).toArray();
      tables[table.key] = records.map((r) => toBackupRow(table, r as Record<string, unknown>));
    }
  });
  return tables;
}

// The whole-database paths (export, restore, clear) keep a branch per store: they read and
// write every table in one pass, by rowid and in one transaction, below the record store.

/** All records of the 20 tables as a backup file. */
export async function exportBackup(appVersion: string, adapter: DbAdapter = db): Promise<BackupFile> {
  const read = isSqlite(adapter) ? await readSql(adapter) : await readBrowser();
  const tables = {} as Record<BackupKey, BackupRow[]>;
  const counts = {} as BackupCounts;
  for (const key of BACKUP_KEYS) {
    tables[key] = read[key];
    counts[key] = read[key].length;
  }
  const code = tables.sppg[0]?.code;
  return {
    $schema: BACKUP_SCHEMA,
    exportedAt: new Date().toISOString(),
    dexieVersion: STORE_VERSION,
    appVersion,
    sppgCode: typeof code === "string" ? code : null,
    tables,
    counts,
  };
}

/**
 * The text of JSON.stringify(file) in parts of about `partChars` characters (a part ends after
 * the row that reaches it), so that a long file can be written out between frames.
 */
export function* backupTextParts(file: BackupFile, partChars: number = EXPORT_SLICE_CHARS): Generator<string> {
  let sep = "{";
  for (const [key, value] of Object.entries(file)) {
    if (value === undefined) continue;
    if (key !== "tables") {
      yield `${sep}${JSON.stringify(key)}:${JSON.stringify(value)}`;
      sep = ",";
      continue;
    }
    let part = `${sep}${JSON.stringify(key)}:`;
    sep = ",";
    let tableSep = "{";
    for (const [name, rows] of Object.entries(value as Record<string, BackupRow[]>)) {
      part += `${tableSep}${JSON.stringify(name)}:[`;
      tableSep = ",";
      let rowSep = "";
      for (const row of rows) {
        part += rowSep + JSON.stringify(row);
        rowSep = ",";
        if (part.length >= partChars) {
          yield part;
          part = "";
        }
      }
      part += "]";
    }
    yield part + (tableSep === "{" ? "{}" : "}");
  }
  yield sep === "{" ? "{}" : "}";
}

/** "backup-SORVEL-<code>-<YYYY-MM-DDTHH-mm-ss>.json" */
export function backupFileName(file: Pick<BackupFile, "exportedAt" | "sppgCode">, profileCode?: string | null): string {
  const code = profileCode || file.sppgCode || "SPPG";
  const stamp = file.exportedAt.replace(/[:.]/g, "-").slice(0, 19);
  return `backup-SORVEL-${code}-${stamp}.json`;
}

/** Hands the file to the web view's download, indented by two blanks. */
export function downloadBackup(file: BackupFile, profileCode?: string | null): string {
  const name = backupFileName(file, profileCode);
  const blob = new Blob([JSON.stringify(file, null, 2)], { type: "application/json;charset=utf-8" });
  downloadBlob(blob, name);
  return name;
}

// ---- validation ----

class Invalid extends Error {}

interface PreparedTable {
  table: BackupTable;
  /** Each row's values in column order, ready to bind. */
  params: SqlValue[][];
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function describeRow(key: string, index: number, id?: unknown): string {
  return typeof id === "string" ? `${key} baris ${index + 1} (id "${id}")` : `${key} baris ${index + 1}`;
}

function checkFieldForm(where: string, field: string, kind: string, value: unknown): void {
  if (value === null || value === undefined) return;
  if (kind === "instant" || kind === "instant?") {
    const ok =
      (value instanceof Date && Number.isFinite(value.getTime())) ||
      (typeof value === "string" && ISO_DATE_REGEX.test(value) && Number.isFinite(Date.parse(value)));
    if (!ok) throw new Invalid(`${where}: ${field} bukan tanggal ISO (${JSON.stringify(value)})`);
    return;
  }
  // A list field may come as the list itself; every other field holds one plain value.
  if (kind === "json" && typeof value === "object") return;
  if (typeof value === "object") throw new Invalid(`${where}: ${field} harus berisi satu nilai, bukan object/array`);
  // Writing would otherwise convert silently: a non-finite number to NULL, the text "false" to 1.
  const shown = typeof value === "number" ? String(value) : JSON.stringify(value);
  if (kind === "number" && !(typeof value === "number" && Number.isFinite(value))) {
    throw new Invalid(`${where}: ${field} harus angka (${shown})`);
  }
  if ((kind === "flag" || kind === "flag?") && typeof value !== "boolean" && value !== 0 && value !== 1) {
    throw new Invalid(`${where}: ${field} harus true/false (${shown})`);
  }
  if ((kind === "text" || kind === "text?" || kind === "json") && typeof value !== "string") {
    throw new Invalid(`${where}: ${field} harus teks (${shown})`);
  }
}

function prepareTable(table: BackupTable, rows: unknown[]): PreparedTable {
  const columns = columnsOf(table);
  const notNull = new Set(table.notNull);
  const seen = new Map<string, Set<SqlValue>>(["id", ...table.unique].map((c) => [c, new Set()]));
  const index = new Map(columns.map(([c], i) => [c, i]));
  const params = rows.map((row, i) => {
    if (!isPlainObject(row)) throw new Invalid(`${describeRow(table.key, i)}: bukan object`);
    const id = row.id;
    if (typeof id !== "string" || id === "") throw new Invalid(`${describeRow(table.key, i)}: id tidak ada`);
    const where = describeRow(table.key, i, id);
    for (const [column, spec] of columns)
      checkFieldForm(where, columnToField(column), kindOf(spec), row[columnToField(column)]);
    const values = recordToParams(row, table.def.columns);
    columns.forEach(([column, spec], c) => {
      if (values[c] !== null || !notNull.has(column)) return;
      // An absent date-time of these columns is stored as 0, the form the kind reads as none.
      if (kindOf(spec) === "instant?") values[c] = 0;
      else throw new Invalid(`${where}: ${columnToField(column)} wajib diisi`);
    });
    for (const [column, taken] of seen) {
      const value = values[index.get(column)!];
      if (value === null) continue;
      if (taken.has(value)) {
        throw new Invalid(`${where}: ${columnToField(column)} "${String(value)}" dipakai lebih dari satu baris`);
      }
      taken.add(value);
    }
    return values;
  });
  return { table, params };
}

function checkReferences(prepared: readonly PreparedTable[]): void {
  const ids = new Map<BackupKey, Set<SqlValue>>();
  for (const { table, params } of prepared) {
    const id = Object.keys(table.def.columns).indexOf("id");
    ids.set(table.key, new Set(params.map((p) => p[id])));
  }
  for (const { table, params } of prepared) {
    const names = Object.keys(table.def.columns);
    const id = names.indexOf("id");
    for (const [column, target] of table.refs) {
      const c = names.indexOf(column);
      const known = ids.get(target)!;
      params.forEach((values, i) => {
        const value = values[c];
        if (value !== null && !known.has(value)) {
          throw new Invalid(
            `${describeRow(table.key, i, values[id])}: ${columnToField(column)} "${String(value)}" tidak ada di ${target}`,
          );
        }
      });
    }
  }
}

function prepare(value: unknown): { file: BackupFile; tables: PreparedTable[] } {
  if (!isPlainObject(value) && !Array.isArray(value)) throw new Invalid("File bukan JSON object yang valid");
  const file = value as Record<string, unknown>;
  if (file.$schema !== BACKUP_SCHEMA) {
    throw new Invalid(
      `Schema "${String(file.$schema)}" tidak cocok — harusnya "${BACKUP_SCHEMA}". File mungkin dari versi app berbeda.`,
    );
  }
  const tables = file.tables;
  if (typeof tables !== "object" || tables === null) {
    throw new Invalid('Field "tables" tidak ada atau bukan object');
  }
  const missing = BACKUP_KEYS.filter((k) => !Object.hasOwn(tables, k));
  if (missing.length > 0) throw new Invalid(`Table hilang dari backup: ${missing.join(", ")}`);
  const prepared = BACKUP_TABLES.map((table) => {
    const rows = (tables as Record<string, unknown>)[table.key];
    if (!Array.isArray(rows)) throw new Invalid(`Table ${table.key} bukan array`);
    return prepareTable(table, rows);
  });
  checkReferences(prepared);
  return { file: value as unknown as BackupFile, tables: prepared };
}

// What a check found, so the restore that follows writes exactly the checked values without
// converting every row a second time.
const checked = new WeakMap<object, PreparedTable[]>();

/** Checks the whole file, down to every row, before anything may be replaced by it. */
export function validateBackup(value: unknown): ValidationResult {
  try {
    const { file, tables } = prepare(value);
    checked.set(file, tables);
    return { ok: true, file };
  } catch (e) {
    if (e instanceof Invalid) return { ok: false, message: e.message };
    throw e;
  }
}

function prepareOrThrow(value: unknown): PreparedTable[] {
  try {
    return prepare(value).tables;
  } catch (e) {
    if (e instanceof Invalid) throw new Error(`File backup tidak valid. ${e.message}`, { cause: e });
    throw e;
  }
}

/** The rows each table will receive: the file's arrays, which are what restore writes. */
export function rowsToRestore(file: BackupFile): BackupCounts {
  const counts = {} as BackupCounts;
  for (const key of BACKUP_KEYS) counts[key] = Array.isArray(file.tables?.[key]) ? file.tables[key].length : 0;
  return counts;
}

export type ReadResult = { ok: true; file: BackupFile; text: string } | { ok: false; message: string };

/** Size limit, parse and validation of a chosen file, with the panel's messages. */
export async function readBackupFile(file: Pick<File, "size" | "text">): Promise<ReadResult> {
  if (file.size > MAX_BACKUP_BYTES) {
    return { ok: false, message: "File terlalu besar (maks 50 MB). Sepertinya bukan backup SORVEL." };
  }
  let parsed: unknown;
  let text: string;
  try {
    text = await file.text();
    parsed = JSON.parse(text);
  } catch (e) {
    return { ok: false, message: `Gagal baca file. ${errorMessage(e)}` };
  }
  const result = validateBackup(parsed);
  if (!result.ok) return { ok: false, message: `File backup tidak valid. ${result.message}` };
  return { ok: true, file: result.file, text };
}

// ---- restore and clear ----

/**
 * Deletes children first, then one insert per table, parents first. Each table's rows travel as
 * one JSON array of value lists that SQLite unpacks itself: thousands of bound parameters in
 * one statement would make the statement's preparation slow (its parameter names are looked
 * up one by one), and the row values stay data, never SQL text.
 */
export function restoreStatement(prepared: readonly PreparedTable[]): { sql: string; values: SqlValue[] } {
  const parts: string[] = [...prepared].reverse().map(({ table }) => `DELETE FROM ${table.def.table}`);
  const values: SqlValue[] = [];
  for (const { table, params } of prepared) {
    if (params.length === 0) continue;
    const names = Object.keys(table.def.columns);
    values.push(JSON.stringify(params));
    const picks = names.map((_, i) => `json_extract(value, '$[${i}]')`).join(", ");
    parts.push(
      `INSERT INTO ${table.def.table} (${names.map(sqlIdent).join(", ")}) ` +
        `SELECT ${picks} FROM json_each($${values.length})`,
    );
  }
  return { sql: parts.join(";\n"), values };
}

function countsOf(prepared: readonly PreparedTable[]): BackupCounts {
  const counts = {} as BackupCounts;
  for (const { table, params } of prepared) counts[table.key] = params.length;
  return counts;
}

/**
 * Replaces every record by the file's, all or nothing: the file is checked in full first, then
 * the host runs the deletes and inserts as one transaction. Returns the rows written per table.
 */
export async function restoreBackup(file: BackupFile, adapter: DbAdapter = db): Promise<BackupCounts> {
  const prepared = checked.get(file) ?? prepareOrThrow(file);
  checked.delete(file);
  if (isSqlite(adapter)) {
    const { sql, values } = restoreStatement(prepared);
    await adapter.execute(sql, values);
  } else {
    const browserStore = await loadBrowserStore();
    const stores = BACKUP_KEYS.map((k) => browserStore.table(k));
    await browserStore.transaction("rw", stores, async () => {
      for (const { table } of [...prepared].reverse()) await browserStore.table(table.key).clear();
      for (const { table, params } of prepared) {
        const names = Object.keys(table.def.columns);
        const records = params.map((values) => {
          const row: Row = {};
          names.forEach((c, i) => (row[c] = values[i]));
          return table.def.fromRow(row);
        });
        await browserStore.table(table.key).bulkPut(records);
      }
    });
  }
  // The restored data is the unit's own: demo records must not be mixed into it at next start.
  setSeedSkipped(true);
  return countsOf(prepared);
}

/** Empties the 20 tables (children first, in one transaction) and sets the start-empty choice. */
export async function clearAllData(adapter: DbAdapter = db): Promise<BackupCounts> {
  const counts = {} as BackupCounts;
  if (isSqlite(adapter)) {
    const select = BACKUP_TABLES.map((t) => `(SELECT COUNT(*) FROM ${t.def.table}) AS ${t.key}`).join(", ");
    const [row] = await adapter.select(`SELECT ${select}`);
    for (const key of BACKUP_KEYS) counts[key] = Number(row?.[key] ?? 0);
    await adapter.execute(
      [...BACKUP_TABLES]
        .reverse()
        .map((t) => `DELETE FROM ${t.def.table}`)
        .join(";\n"),
    );
  } else {
    const browserStore = await loadBrowserStore();
    const stores = BACKUP_KEYS.map((k) => browserStore.table(k));
    await browserStore.transaction("rw", stores, async () => {
      for (const key of BACKUP_KEYS) counts[key] = await browserStore.table(key).count();
      for (const key of [...BACKUP_KEYS].reverse()) await browserStore.table(key).clear();
    });
  }
  setSeedSkipped(true);
  return counts;
}
