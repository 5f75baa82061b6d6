import { BROWSER_PLATFORM, db, loadBrowserStore, type DbAdapter } from "@/shared/db";
import { columnToField } from "../rows";
import type { TableDef } from "../sql-builder";
import type { OrderTerm } from "../sql-order";
import { createSqlRecordStore } from "./sql-store";
import type { RecordKind, RecordStore, RecordStoreName, Target, Where, Write } from "./types";

export type {
  Condition,
  FieldValue,
  ListQuery,
  RecordKind,
  RecordStore,
  RecordStoreName,
  Target,
  Where,
  Write,
} from "./types";

const stores = new WeakMap<DbAdapter, RecordStore>();

/**
 * The browser database's record store, whose code (and Dexie's) loads on its first call: the
 * desktop never fetches it.
 */
function lazyBrowserRecordStore(): RecordStore {
  let real: Promise<RecordStore> | null = null;
  const load = () =>
    (real ??= Promise.all([import("./browser-store"), loadBrowserStore()]).then(([m, store]) =>
      m.createBrowserRecordStore(store),
    ));
  return {
    platform: BROWSER_PLATFORM,
    notifiesWrites: true,
    list: (kind, query) => load().then((s) => s.list(kind, query)),
    get: (kind, id) => load().then((s) => s.get(kind, id)),
    count: (kind, where) => load().then((s) => s.count(kind, where)),
    upsert: (kind, input) => load().then((s) => s.upsert(kind, input)),
    patch: (kind, target, fields) => load().then((s) => s.patch(kind, target, fields)),
    remove: (kind, target) => load().then((s) => s.remove(kind, target)),
    atomic: (writes) => load().then((s) => s.atomic(writes)),
    watch(kind, listener) {
      let stopped = false;
      let stop: (() => void) | null = null;
      void load().then((s) => {
        if (!stopped) stop = s.watch(kind, listener);
      });
      return () => {
        stopped = true;
        stop?.();
      };
    },
  };
}

/**
 * The record store over an adapter: SQL statements on the desktop, the browser database
 * elsewhere. This is the one place that branches on the adapter's platform.
 */
export function recordStore(adapter: DbAdapter = db): RecordStore {
  let store = stores.get(adapter);
  if (!store) {
    store = adapter.platform === "browser-indexeddb" ? lazyBrowserRecordStore() : createSqlRecordStore(adapter);
    stores.set(adapter, store);
  }
  return store;
}

/** "ORDER BY category, name ASC" → [["category","asc"],["name","asc"]]. */
export function orderTermsOf<T>(orderBy: string): OrderTerm<T>[] {
  const body = orderBy.replace(/^\s*ORDER\s+BY\s+/i, "").trim();
  if (body === "") return [];
  return body.split(",").map((part) => {
    const [column, direction] = part.trim().split(/\s+/);
    const field = columnToField(column.replace(/"/g, "")) as keyof T & string;
    return [field, direction?.toUpperCase() === "DESC" ? "desc" : "asc"] as const;
  });
}

export interface RecordKindOptions {
  /** Unique columns (or column groups) besides the id. */
  unique?: readonly (string | readonly string[])[];
  /** Large columns that list reads leave out. */
  listOmits?: readonly string[];
}

export function recordKind<T>(
  def: TableDef<T>,
  storeName: RecordStoreName,
  orderBy = "",
  options: RecordKindOptions = {},
): RecordKind<T> {
  return {
    def,
    storeName,
    orderBy,
    order: orderTermsOf<T>(orderBy),
    unique: (options.unique ?? []).map((u) => (typeof u === "string" ? [u] : u)),
    listOmits: options.listOmits ?? [],
  };
}

// ---- writes of an atomic group ----

const anyKind = <T>(kind: RecordKind<T>) => kind as unknown as RecordKind<unknown>;

export const upsertWrite = <T>(kind: RecordKind<T>, input: object): Write => ({
  op: "upsert",
  kind: anyKind(kind),
  input,
});
export const patchWrite = <T>(kind: RecordKind<T>, target: Target<T>, fields: Partial<T>): Write => ({
  op: "patch",
  kind: anyKind(kind),
  target: target as Target<unknown>,
  fields,
});
export const removeWrite = <T>(kind: RecordKind<T>, target: Target<T>): Write => ({
  op: "remove",
  kind: anyKind(kind),
  target: target as Target<unknown>,
});

// ---- bulk and joined reads ----

/** Ids per IN list: well inside SQLite's parameter limit and the host's message size. */
export const IN_CHUNK = 500;

/** The records with these ids, each distinct id read once; ids not found are left out. */
export async function listByIds<T extends { id: string }>(
  kind: RecordKind<T>,
  ids: Iterable<string>,
  adapter: DbAdapter = db,
): Promise<T[]> {
  const distinct = [...new Set(ids)];
  const store = recordStore(adapter);
  const chunks: string[][] = [];
  for (let i = 0; i < distinct.length; i += IN_CHUNK) chunks.push(distinct.slice(i, i + IN_CHUNK));
  const found = await Promise.all(
    chunks.map((chunk) => store.list(kind, { where: { id: { in: chunk } } as Where<T>, order: [], whole: true })),
  );
  return found.flat();
}

// Rows per atomic group of a bulk write: a group carries at most this many values. A refused
// group is written again row by row, so a larger group costs more only when a row is refused.
const MAX_VALUES_PER_GROUP = 50_000;
const MAX_ROWS_PER_GROUP = 1_000;

export function bulkGroupSize(kind: RecordKind<unknown>): number {
  const columns = Object.keys(kind.def.columns).length;
  return Math.max(1, Math.min(MAX_ROWS_PER_GROUP, Math.floor(MAX_VALUES_PER_GROUP / columns)));
}

/**
 * Upserts in order, a group of rows per store call. The outcome is that of one upsert after
 * another: when a group is refused it is written again row by row, so the rows before the
 * failing one stay written, the failing one is reported and nothing after it is written.
 */
export async function bulkUpsert<T>(
  kind: RecordKind<T>,
  inputs: readonly object[],
  adapter: DbAdapter = db,
): Promise<void> {
  const store = recordStore(adapter);
  const size = bulkGroupSize(anyKind(kind));
  for (let start = 0; start < inputs.length; start += size) {
    const group = inputs.slice(start, start + size);
    try {
      if (group.length === 1) await store.upsert(kind, group[0]);
      else await store.atomic(group.map((input) => upsertWrite(kind, input)));
    } catch (groupError) {
      if (group.length === 1) throw groupError;
      // The group rolled back as a whole; one at a time finds the row that is refused.
      for (const input of group) await store.upsert(kind, input);
    }
  }
}
