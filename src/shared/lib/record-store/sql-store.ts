import type { DbAdapter, SqlValue } from "@/shared/db";
import { columnToField, fieldToParam, type Columns } from "../rows";
import { batchStatements, countFrom, sqlIdent, type Statement } from "../sql-builder";
import type { OrderTerm } from "../sql-order";
import type { Condition, FieldValue, ListQuery, RecordKind, RecordStore, Target, Where, Write } from "./types";

const fieldColumns = new WeakMap<Columns, Map<string, string>>();

/** The column that holds a field of the kind; an unknown field is a programming error. */
function columnOf(columns: Columns, field: string): string {
  let map = fieldColumns.get(columns);
  if (!map) {
    map = new Map(Object.keys(columns).map((c) => [columnToField(c), c]));
    fieldColumns.set(columns, map);
  }
  const column = map.get(field);
  if (!column) throw new Error(`Kolom untuk field ${JSON.stringify(field)} tidak ada`);
  return column;
}

/** Binds a compared value as the column stores it. */
function bindAs(columns: Columns, column: string, value: FieldValue): SqlValue {
  // Compare in the column's own terms (seconds for instants, 0/1 for flags), without defaults.
  const spec = columns[column];
  const kind = typeof spec === "string" ? spec : spec.kind;
  return fieldToParam(column, kind, value);
}

const isRange = (c: object): c is { gt?: FieldValue; gte?: FieldValue; lt?: FieldValue; lte?: FieldValue } =>
  "gt" in c || "gte" in c || "lt" in c || "lte" in c;

const RANGE_OPS = [
  ["gt", ">"],
  ["gte", ">="],
  ["lt", "<"],
  ["lte", "<="],
] as const;

/** "WHERE …" (or "") with its values appended to `params`; null when nothing can match. */
function whereSql(columns: Columns, where: Where<unknown> | undefined, params: SqlValue[]): string | null {
  const terms: string[] = [];
  const bind = (column: string, value: FieldValue) => {
    params.push(bindAs(columns, column, value));
    return `$${params.length}`;
  };
  for (const [field, cond] of Object.entries(where ?? {}) as [string, Condition | undefined][]) {
    if (cond === undefined) continue;
    const column = columnOf(columns, field);
    const name = sqlIdent(column);
    if (cond === null || typeof cond !== "object" || cond instanceof Date) {
      const value = bindAs(columns, column, cond);
      if (value === null) terms.push(`${name} IS NULL`);
      else {
        params.push(value);
        terms.push(`${name} = $${params.length}`);
      }
    } else if ("in" in cond) {
      if (cond.in.length === 0) return null;
      terms.push(`${name} IN (${cond.in.map((v) => bind(column, v)).join(", ")})`);
    } else if ("notIn" in cond) {
      if (cond.notIn.length > 0) terms.push(`${name} NOT IN (${cond.notIn.map((v) => bind(column, v)).join(", ")})`);
    } else if (isRange(cond)) {
      for (const [key, op] of RANGE_OPS) {
        if (cond[key] !== undefined) terms.push(`${name} ${op} ${bind(column, cond[key]!)}`);
      }
    }
  }
  return terms.length > 0 ? ` WHERE ${terms.join(" AND ")}` : "";
}

function orderSql(columns: Columns, order: readonly OrderTerm<unknown>[]): string {
  if (order.length === 0) return "";
  const terms = order.map(([field, dir]) => `${sqlIdent(columnOf(columns, field))} ${dir === "desc" ? "DESC" : "ASC"}`);
  return ` ORDER BY ${terms.join(", ")}`;
}

function targetWhere(target: Target<unknown>): Where<unknown> {
  return typeof target === "string" ? ({ id: target } as Where<unknown>) : target;
}

/** The statement of one write, or null when it can change nothing. */
function statementOf(write: Write, now: Date): Statement | null {
  const { def } = write.kind;
  if (write.op === "upsert") return { sql: def.sql.upsert, params: def.upsertParams(write.input, now) };
  if (write.op === "remove" && typeof write.target === "string") {
    return { sql: def.sql.deleteById, params: [write.target] };
  }
  const params: SqlValue[] = [];
  let set = "";
  if (write.op === "patch") {
    const assignments = Object.entries(write.fields).map(([field, value]) => {
      const column = columnOf(def.columns, field);
      const bound = fieldToParam(column, def.columns[column], value);
      if (bound === null) return `${sqlIdent(column)} = NULL`;
      params.push(bound);
      return `${sqlIdent(column)} = $${params.length}`;
    });
    if (assignments.length === 0) return null;
    set = ` SET ${assignments.join(", ")}`;
  }
  const where = whereSql(def.columns, targetWhere(write.target), params);
  if (where === null) return null;
  const sql = write.op === "patch" ? `UPDATE ${def.table}${set}${where}` : `DELETE FROM ${def.table}${where}`;
  return { sql, params };
}

/**
 * Consecutive upserts of one kind as one statement: the rows go as one JSON array, read in order
 * with json_each, under the same conflict rule as one upsert after another. (Binding each value
 * separately costs the host time that grows with the square of the values in one statement.)
 */
function mergeUpserts(writes: readonly Write[], now: Date): Statement[] {
  const out: Statement[] = [];
  let i = 0;
  while (i < writes.length) {
    const write = writes[i];
    let j = i + 1;
    if (write.op === "upsert") {
      while (j < writes.length && writes[j].op === "upsert" && writes[j].kind.def === write.kind.def) j++;
    }
    if (j - i < 2) {
      const single = statementOf(write, now);
      if (single) out.push(single);
      i += 1;
      continue;
    }
    const { def } = write.kind;
    const upsert = def.sql.upsert;
    const into = upsert.slice(0, upsert.indexOf(" VALUES ("));
    const conflict = upsert.slice(upsert.indexOf(" ON CONFLICT"));
    const picks = Object.keys(def.columns).map((_, k) => `value ->> ${k}`);
    const rows = writes.slice(i, j).map((w) => def.upsertParams((w as { input: object }).input, now));
    out.push({
      // "WHERE true" keeps ON CONFLICT from being read as a join constraint.
      sql: `${into} SELECT ${picks.join(", ")} FROM json_each($1) WHERE true${conflict}`,
      params: [JSON.stringify(rows)],
    });
    i = j;
  }
  return out;
}

/** The record store over SQL: every operation is one statement through the adapter. */
export function createSqlRecordStore(adapter: DbAdapter): RecordStore {
  async function run(write: Write): Promise<number> {
    const statement = statementOf(write, new Date());
    if (!statement) return 0;
    return (await adapter.execute(statement.sql, statement.params)).rowsAffected;
  }

  return {
    platform: adapter.platform,
    notifiesWrites: false,
    async list<T>(kind: RecordKind<T>, query: ListQuery<T> = {}) {
      const { def } = kind;
      const params: SqlValue[] = [];
      const where = whereSql(def.columns, query.where as Where<unknown>, params);
      if (where === null) return [];
      const omits = query.whole ? [] : kind.listOmits;
      const columns =
        omits.length === 0
          ? "*"
          : Object.keys(def.columns)
              .filter((c) => !omits.includes(c))
              .map(sqlIdent)
              .join(", ");
      const order = query.order
        ? orderSql(def.columns, query.order as readonly OrderTerm<unknown>[])
        : kind.orderBy
          ? ` ${kind.orderBy}`
          : "";
      let limit = "";
      if (query.limit !== undefined) {
        params.push(query.limit);
        limit = ` LIMIT $${params.length}`;
      }
      const rows = await adapter.select(`SELECT ${columns} FROM ${def.table}${where}${order}${limit}`, params);
      if (omits.length === 0) return rows.map(def.fromRow);
      const omitted = omits.map(columnToField);
      return rows.map((row) => {
        const record = def.fromRow(row) as Record<string, unknown>;
        for (const field of omitted) delete record[field];
        return record as T;
      });
    },
    async get<T>(kind: RecordKind<T>, id: string) {
      const rows = await adapter.select(kind.def.sql.getById, [id]);
      return rows.length > 0 ? kind.def.fromRow(rows[0]) : null;
    },
    async count<T>(kind: RecordKind<T>, where?: Where<T>) {
      const params: SqlValue[] = [];
      const clause = whereSql(kind.def.columns, where as Where<unknown>, params);
      if (clause === null) return 0;
      if (clause === "") return countFrom(await adapter.select(kind.def.sql.count));
      return countFrom(await adapter.select(`${kind.def.sql.count}${clause}`, params));
    },
    async upsert(kind, input) {
      await run({ op: "upsert", kind: kind as RecordKind<unknown>, input });
    },
    patch: (kind, target, fields) =>
      run({ op: "patch", kind: kind as RecordKind<unknown>, target: target as Target<unknown>, fields }),
    remove: (kind, target) =>
      run({ op: "remove", kind: kind as RecordKind<unknown>, target: target as Target<unknown> }),
    async atomic(writes) {
      const now = new Date();
      const statements = mergeUpserts(writes, now);
      if (statements.length === 0) return;
      // One execute with several statements: the host runs them in one transaction.
      const { sql, params } = statements.length === 1 ? statements[0] : batchStatements(statements);
      await adapter.execute(sql, params);
    },
    watch: () => null,
  };
}
