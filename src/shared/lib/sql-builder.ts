import type { Row, SqlValue } from "@/shared/db/types";
import { recordToParams, rowMapper, rowToRecord, type Columns } from "./rows";

const IDENT = /^[a-z_][a-z0-9_]*$/;

function checkIdent(name: string): string {
  if (!IDENT.test(name)) throw new Error(`Nama tabel/kolom tidak valid: ${JSON.stringify(name)}`);
  return name;
}

// Column names that are SQL keywords (recipe_ingredients.order) must be quoted in every statement.
const RESERVED = new Set(["order", "group", "index", "default", "check", "references", "limit"]);

/** The column as it must be written in SQL text. */
export function sqlIdent(name: string): string {
  checkIdent(name);
  return RESERVED.has(name) ? `"${name}"` : name;
}

export interface TableStatements {
  /** "SELECT * FROM t" plus the given ORDER BY / WHERE tail. */
  list(tail?: string): string;
  getById: string;
  count: string;
  upsert: string;
  deleteById: string;
}

export interface TableSqlOptions {
  /** "update" overwrites every column but id and created_at; "nothing" keeps the first row. */
  onConflict?: "update" | "nothing";
  /** Default tail for list(), such as "ORDER BY name ASC". */
  order?: string;
  /** Primary key column; "id" unless the table says otherwise. */
  key?: string;
}

/** Builds the repository statements of a table from its column list. */
export function buildTableSql(
  table: string,
  columns: readonly string[],
  options: TableSqlOptions = {},
): TableStatements {
  checkIdent(table);
  columns.forEach(checkIdent);
  const key = checkIdent(options.key ?? "id");
  if (!columns.includes(key)) throw new Error(`Tabel ${table} tanpa kolom ${key}`);
  const placeholders = columns.map((_, i) => `$${i + 1}`).join(", ");
  const names = columns.map(sqlIdent).join(", ");
  const insert = `INSERT INTO ${table} (${names}) VALUES (${placeholders})`;
  const updatable = columns.filter((c) => c !== key && c !== "created_at").map(sqlIdent);
  const conflict =
    options.onConflict === "nothing" || updatable.length === 0
      ? `ON CONFLICT(${key}) DO NOTHING`
      : `ON CONFLICT(${key}) DO UPDATE SET ${updatable.map((c) => `${c} = excluded.${c}`).join(", ")}`;
  const defaultTail = options.order ? ` ${options.order}` : "";
  return {
    list: (tail?: string) => `SELECT * FROM ${table}${tail === undefined ? defaultTail : ` ${tail}`}`,
    getById: `SELECT * FROM ${table} WHERE ${key} = $1 LIMIT 1`,
    count: `SELECT COUNT(*) AS n FROM ${table}`,
    upsert: `${insert} ${conflict}`,
    deleteById: `DELETE FROM ${table} WHERE ${key} = $1`,
  };
}

export interface TableDef<T> {
  table: string;
  columns: Columns;
  /** What the upsert does with an id that exists: overwrite it, or keep the first row. */
  onConflict: "update" | "nothing";
  sql: TableStatements;
  fromRow(row: Row): T;
  /** Binds every column in order; createdAt/updatedAt are stamped as an upsert requires. */
  upsertParams(input: object, now?: Date): SqlValue[];
  /**
   * The record exactly as the SQL branch reads it back after an upsert of `input` (for the
   * browser store): `existing` keeps its createdAt, as ON CONFLICT leaves created_at alone.
   */
  storedRecord(input: object, existing?: object | null, now?: Date): T;
}

/** A table's columns, statements and mapping in one place, for a kind's repository. */
export function defineTable<T>(table: string, columns: Columns, options: TableSqlOptions = {}): TableDef<T> {
  const names = Object.keys(columns);
  const sql = buildTableSql(table, names, options);
  const upsertParams = (input: object, now = new Date()): SqlValue[] => {
    const record: Record<string, unknown> = { ...(input as Record<string, unknown>) };
    if ("created_at" in columns) record.createdAt = record.createdAt ?? now;
    if ("updated_at" in columns) record.updatedAt = now;
    return recordToParams(record, columns);
  };
  return {
    table,
    columns,
    onConflict: options.onConflict ?? "update",
    sql,
    fromRow: rowMapper<T>(columns),
    upsertParams,
    storedRecord(input, existing, now = new Date()) {
      const previous = (existing as { createdAt?: unknown } | null | undefined)?.createdAt;
      const merged = previous === undefined ? input : { ...input, createdAt: previous };
      const params = upsertParams(merged, now);
      return rowToRecord<T>(Object.fromEntries(names.map((c, i) => [c, params[i]])), columns);
    },
  };
}

/** The `n` of a "COUNT(*) AS n" row, or 0. */
export function countFrom(rows: readonly Row[]): number {
  const n = Number(rows[0]?.n ?? 0);
  return Number.isFinite(n) ? n : 0;
}

export interface Statement {
  sql: string;
  params: readonly SqlValue[];
}

/**
 * Joins statements into one text for a single "execute", which the host runs in one
 * transaction: each statement's $n is renumbered after the values of the ones before it, so
 * all of them share one values list.
 */
export function batchStatements(statements: readonly Statement[]): Statement {
  const texts: string[] = [];
  const params: SqlValue[] = [];
  for (const { sql, params: own } of statements) {
    const offset = params.length;
    let highest = own.length;
    texts.push(
      sql.replace(/\$(\d+)/g, (_, n: string) => {
        highest = Math.max(highest, Number(n));
        return `$${Number(n) + offset}`;
      }),
    );
    // A parameter past its statement's own values stays NULL, as it would on its own.
    params.push(...own, ...Array<SqlValue>(highest - own.length).fill(null));
  }
  return { sql: texts.join(";\n"), params };
}
