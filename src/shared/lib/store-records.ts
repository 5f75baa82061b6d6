import type { BrowserStore, BrowserStoreName, StoredRecord } from "@/shared/db";
import type { Row } from "@/shared/db/types";
import { columnToField } from "./rows";
import type { TableDef } from "./sql-builder";

export type RecordStoreName = Exclude<BrowserStoreName, "appSettings">;

/**
 * The record exactly as the SQL branch would store and read it back: every column bound by
 * the same rules (defaults, floored seconds, flags, zero-as-null), then mapped by the same
 * row mapping. Keeps the two branches giving equal records.
 */
export function normalizeRecord<T>(def: TableDef<T>, input: object, now: Date = new Date()): T {
  const params = def.upsertParams(input, now);
  const row: Row = {};
  Object.keys(def.columns).forEach((column, i) => {
    row[column] = params[i];
  });
  return def.fromRow(row);
}

function typeRank(value: unknown): number {
  if (value === null || value === undefined) return 0;
  if (typeof value === "number" || typeof value === "boolean" || value instanceof Date) return 1;
  return 2;
}

function numeric(value: unknown): number {
  if (value instanceof Date) return value.getTime();
  return Number(value);
}

/** SQLite's default ordering: NULL, then numbers, then text in code-unit order (no locale). */
export function compareSqlValues(a: unknown, b: unknown): number {
  const ra = typeRank(a);
  const rb = typeRank(b);
  if (ra !== rb) return ra - rb;
  if (ra === 0) return 0;
  if (ra === 1) return numeric(a) - numeric(b);
  const sa = String(a);
  const sb = String(b);
  return sa < sb ? -1 : sa > sb ? 1 : 0;
}

/**
 * Sorts like "ORDER BY field ASC|DESC": NULL first ascending, last descending. Sorting in memory
 * because the browser store leaves records with a null key out of an index.
 */
export function orderRecords<T>(records: readonly T[], field: keyof T & string, direction: "ASC" | "DESC"): T[] {
  const sign = direction === "ASC" ? 1 : -1;
  return [...records].sort((a, b) => sign * compareSqlValues(a[field], b[field]));
}

/** The database's wording, so both branches refuse a duplicate the same way. */
export function uniqueViolation(table: string, columns: readonly string[]): Error {
  return new Error(`UNIQUE constraint failed: ${columns.map((c) => `${table}.${c}`).join(", ")}`);
}

export interface StoreUpsertOptions {
  /** Unique field sets besides the id, each with its column names for the refusal's text. */
  unique?: readonly { fields: readonly string[]; columns: readonly string[] }[];
  now?: Date;
}

/** Puts the record inside the caller's transaction; a stored createdAt is kept like the SQL upsert. */
export async function putStoreRecord<T extends { id: string }>(
  store: BrowserStore,
  name: RecordStoreName,
  def: TableDef<T>,
  input: object,
  options: StoreUpsertOptions = {},
): Promise<T> {
  const table = store.table<StoredRecord, string>(name);
  const record = normalizeRecord(def, input, options.now) as T & StoredRecord;
  const existing = await table.get(record.id);
  if (existing && "created_at" in def.columns) (record as StoredRecord).createdAt = existing.createdAt;
  for (const rule of options.unique ?? []) {
    const values = rule.fields.map((f) => record[f]);
    if (values.some((v) => v === null || v === undefined)) continue;
    const index = rule.fields.length === 1 ? rule.fields[0] : `[${rule.fields.join("+")}]`;
    const key = rule.fields.length === 1 ? (values[0] as string) : (values as string[]);
    const clash = await table.where(index).equals(key).filter((r) => r.id !== record.id).first();
    if (clash) throw uniqueViolation(def.table, rule.columns);
  }
  await table.put(record);
  return record;
}

/** One upsert in its own read-write transaction. */
export function upsertStoreRecord<T extends { id: string }>(
  store: BrowserStore,
  name: RecordStoreName,
  def: TableDef<T>,
  input: object,
  options: StoreUpsertOptions = {},
): Promise<T> {
  return store.transaction("rw", store.table(name), () => putStoreRecord(store, name, def, input, options));
}

type NullableKeys<T> = { [K in keyof T]-?: null extends T[K] ? K : never }[keyof T];

/**
 * An insert shape: the record with its nullable fields optional (left out means NULL), the
 * named fields optional (filled by the repository) and the ignored ones accepted but unused.
 */
export type InsertShape<T, Optional extends keyof T = never, Ignored extends keyof T = never> = Omit<
  T,
  NullableKeys<T> | Optional | Ignored
> &
  Partial<Pick<T, NullableKeys<T> | Optional | Ignored>>;

/**
 * A record of another kind by id, mapped by column names only. Joined lists use it where the
 * other kind's own repository is not at hand.
 */
export async function lookupById(
  adapter: { platform: string; select(sql: string, params?: readonly (string | number | null)[]): Promise<Row[]> },
  store: BrowserStore,
  table: string,
  storeName: RecordStoreName,
  id: string,
): Promise<({ id: string } & Record<string, unknown>) | undefined> {
  if (adapter.platform !== "browser-indexeddb") {
    if (!/^[a-z_]+$/.test(table)) throw new Error(`Nama tabel tidak valid: ${table}`);
    const rows = await adapter.select(`SELECT * FROM ${table} WHERE id = $1 LIMIT 1`, [id]);
    if (rows.length === 0) return undefined;
    const record: Record<string, unknown> = {};
    for (const [column, value] of Object.entries(rows[0])) record[columnToField(column)] = value;
    return record as { id: string } & Record<string, unknown>;
  }
  return store.table<StoredRecord, string>(storeName).get(id);
}
