import {
  browserStore,
  db,
  isSqlite,
  storeTable,
  type BrowserStoreName,
  type DbAdapter,
  type StoredRecord,
} from "@/shared/db";
import type { Table } from "dexie";
import { columnToField } from "./rows";
import { countFrom, type TableDef } from "./sql-builder";
import { orderRecords, type OrderTerm } from "./sql-order";

export type RecordStoreName = Exclude<BrowserStoreName, "appSettings">;

/** "ORDER BY category, name ASC" → [["category","asc"],["name","asc"]] for the browser branch. */
export function orderTermsOf<T>(orderBy: string): OrderTerm<T>[] {
  const body = orderBy.replace(/^\s*ORDER\s+BY\s+/i, "");
  return body.split(",").map((part) => {
    const [column, direction] = part.trim().split(/\s+/);
    const field = columnToField(column.replace(/"/g, "")) as keyof T & string;
    return [field, direction?.toUpperCase() === "DESC" ? "desc" : "asc"] as const;
  });
}

export interface RecordRepository<T, N> {
  table: TableDef<T>;
  list(adapter?: DbAdapter): Promise<T[]>;
  get(id: string, adapter?: DbAdapter): Promise<T | null>;
  count(adapter?: DbAdapter): Promise<number>;
  upsert(input: N, adapter?: DbAdapter): Promise<void>;
  /** One upsert after another, no transaction: the first failure stops and earlier rows stay. */
  bulkUpsert(inputs: readonly N[], adapter?: DbAdapter): Promise<void>;
  remove(id: string, adapter?: DbAdapter): Promise<void>;
  /** The browser store of the kind, for its special operations. */
  store(): Table<T & StoredRecord, string>;
}

/**
 * The common operations of a kind on both stores: SQL statements from the table definition on
 * the desktop, the same records and order from the browser store elsewhere.
 */
export interface RecordRepositoryOptions {
  /**
   * Unique columns besides the id (each indexed in the browser store); the browser branch
   * refuses a taken value with the database's wording, as the unique index does on the desktop.
   */
  unique?: readonly string[];
}

export function recordRepository<T extends { id: string }, N extends object>(
  table: TableDef<T>,
  storeName: RecordStoreName,
  orderBy: string,
  options: RecordRepositoryOptions = {},
): RecordRepository<T, N> {
  const terms = orderTermsOf<T>(orderBy);
  const store = () => storeTable<T & StoredRecord>(browserStore, storeName);

  async function upsert(input: N, adapter: DbAdapter = db): Promise<void> {
    const now = new Date();
    if (isSqlite(adapter)) {
      await adapter.execute(table.sql.upsert, table.upsertParams(input, now));
      return;
    }
    const records = store();
    await browserStore.transaction("rw", records, async () => {
      const id = (input as { id?: unknown }).id;
      const existing = typeof id === "string" ? await records.get(id) : undefined;
      const stored = table.storedRecord(input, existing, now) as T & StoredRecord;
      for (const column of options.unique ?? []) {
        const value = stored[columnToField(column)];
        if (value === null || value === undefined) continue;
        const taken = await records
          .where(columnToField(column))
          .equals(value as string)
          .filter((other) => other.id !== stored.id)
          .count();
        if (taken > 0) throw new Error(`UNIQUE constraint failed: ${table.table}.${column}`);
      }
      await records.put(stored);
    });
  }

  return {
    table,
    store,
    async list(adapter = db) {
      if (isSqlite(adapter)) {
        const rows = await adapter.select(table.sql.list(orderBy));
        return rows.map(table.fromRow);
      }
      return orderRecords<T>(await store().toArray(), terms);
    },
    async get(id, adapter = db) {
      if (isSqlite(adapter)) {
        const rows = await adapter.select(table.sql.getById, [id]);
        return rows.length > 0 ? table.fromRow(rows[0]) : null;
      }
      return (await store().get(id)) ?? null;
    },
    async count(adapter = db) {
      if (isSqlite(adapter)) return countFrom(await adapter.select(table.sql.count));
      return store().count();
    },
    upsert,
    async bulkUpsert(inputs, adapter = db) {
      for (const input of inputs) await upsert(input, adapter);
    },
    async remove(id, adapter = db) {
      if (isSqlite(adapter)) {
        await adapter.execute(table.sql.deleteById, [id]);
        return;
      }
      await store().delete(id);
    },
  };
}

/**
 * A kind's insert shape: the record with `createdAt` optional (the first save's time is kept),
 * `updatedAt` ignored (always now) and the given defaulted fields optional.
 */
export type NewRecord<T, Defaulted extends keyof T = never> = Omit<
  T,
  Defaulted | "createdAt" | "updatedAt"
> &
  Partial<Pick<T, Defaulted | Extract<keyof T, "createdAt" | "updatedAt">>>;
