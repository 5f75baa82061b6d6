import type { Collection, Table } from "dexie";
import { BROWSER_STORES, BROWSER_PLATFORM, storeTable, type BrowserStore, type StoredRecord } from "@/shared/db";
import { columnToField, fieldAsStored } from "../rows";
import { compareSqlValues, orderRecords, toScalar, type OrderTerm } from "../sql-order";
import type {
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

type Rec = StoredRecord;

const indexCache = new Map<RecordStoreName, Set<string>>();

/** The single-field indexes of a browser store (the key included). */
function indexesOf(name: RecordStoreName): Set<string> {
  let set = indexCache.get(name);
  if (!set) {
    set = new Set(
      BROWSER_STORES[name]
        .split(",")
        .map((s) => s.trim())
        .filter((s) => !s.startsWith("[")),
    );
    indexCache.set(name, set);
  }
  return set;
}

const same = (a: unknown, b: FieldValue) => {
  const x = toScalar(a);
  const y = toScalar(b);
  return x === y;
};

/** Whether a record meets one condition, by SQLite's comparison rules. */
function meets(value: unknown, cond: Condition): boolean {
  if (cond === null || typeof cond !== "object" || cond instanceof Date) {
    return cond === null ? toScalar(value) === null : toScalar(value) !== null && same(value, cond);
  }
  if ("in" in cond) return toScalar(value) !== null && cond.in.some((v) => same(value, v));
  if ("notIn" in cond) return toScalar(value) !== null && !cond.notIn.some((v) => same(value, v));
  if (toScalar(value) === null) return false;
  const c = cond as { gt?: FieldValue; gte?: FieldValue; lt?: FieldValue; lte?: FieldValue };
  if (c.gt !== undefined && !(compareSqlValues(value, c.gt) > 0)) return false;
  if (c.gte !== undefined && !(compareSqlValues(value, c.gte) >= 0)) return false;
  if (c.lt !== undefined && !(compareSqlValues(value, c.lt) < 0)) return false;
  if (c.lte !== undefined && !(compareSqlValues(value, c.lte) <= 0)) return false;
  return true;
}

const entriesOf = (where: Where<unknown> | undefined) =>
  Object.entries(where ?? {}).filter(([, c]) => c !== undefined) as [string, Condition][];

const indexable = (v: FieldValue) => typeof v === "string" || typeof v === "number";

/**
 * The records that meet every condition. An equality or list on an indexed text or number field
 * narrows the read through its index; every condition is then checked on the records themselves.
 */
function matching(
  table: Table<Rec, string>,
  name: RecordStoreName,
  where: Where<unknown> | undefined,
): Collection<Rec, string> {
  const conds = entriesOf(where);
  const indexes = indexesOf(name);
  let source: Collection<Rec, string> | null = null;
  for (const [field, cond] of conds) {
    if (!indexes.has(field)) continue;
    if (indexable(cond as FieldValue)) {
      source = table.where(field).equals(cond as string);
      break;
    }
    if (cond && typeof cond === "object" && "in" in cond && cond.in.every(indexable)) {
      source = table.where(field).anyOf(cond.in as string[]);
      break;
    }
  }
  const all = source ?? table.toCollection();
  return conds.length === 0 ? all : all.filter((record) => conds.every(([f, c]) => meets(record[f], c)));
}

function uniqueMessage(table: string, group: readonly string[]): string {
  return `UNIQUE constraint failed: ${group.map((c) => `${table}.${c}`).join(", ")}`;
}

/** The record store over the browser database, with one store transaction per write. */
export function createBrowserRecordStore(store: BrowserStore): RecordStore {
  const tableOf = (kind: RecordKind<unknown>) => storeTable<Rec>(store, kind.storeName);

  async function upsertIn(kind: RecordKind<unknown>, input: object, now: Date): Promise<void> {
    const { def } = kind;
    const records = tableOf(kind);
    const id = (input as { id?: unknown }).id;
    const existing = typeof id === "string" ? await records.get(id) : undefined;
    if (existing && def.onConflict === "nothing") return;
    const stored = def.storedRecord(input, existing, now) as Rec;
    for (const group of kind.unique) {
      const values = group.map((c) => stored[columnToField(c)]);
      if (values.some((v) => v === null || v === undefined)) continue;
      const where = Object.fromEntries(group.map((c, i) => [columnToField(c), values[i]])) as Where<unknown>;
      const taken = await matching(records, kind.storeName, where)
        .filter((other) => other.id !== stored.id)
        .count();
      if (taken > 0) throw new Error(uniqueMessage(def.table, group));
    }
    await records.put(stored);
  }

  /** The fields as the database would read them back after the update. */
  function storedFields(kind: RecordKind<unknown>, fields: object): Record<string, unknown> {
    const columns = kind.def.columns;
    const byField = new Map(Object.keys(columns).map((c) => [columnToField(c), c]));
    return Object.fromEntries(
      Object.entries(fields).map(([field, value]) => {
        const column = byField.get(field);
        if (!column) throw new Error(`Kolom untuk field ${JSON.stringify(field)} tidak ada`);
        return [field, fieldAsStored(column, columns[column], value)];
      }),
    );
  }

  async function patchIn(kind: RecordKind<unknown>, target: Target<unknown>, fields: object): Promise<number> {
    const records = tableOf(kind);
    const changes = storedFields(kind, fields);
    if (typeof target === "string") return records.update(target, changes);
    return matching(records, kind.storeName, target).modify(changes);
  }

  async function removeIn(kind: RecordKind<unknown>, target: Target<unknown>): Promise<number> {
    const records = tableOf(kind);
    if (typeof target === "string") {
      if ((await records.get(target)) === undefined) return 0;
      await records.delete(target);
      return 1;
    }
    return matching(records, kind.storeName, target).delete();
  }

  async function runIn(write: Write, now: Date): Promise<number> {
    if (write.op === "upsert") {
      await upsertIn(write.kind, write.input, now);
      return 1;
    }
    if (write.op === "patch") return patchIn(write.kind, write.target, write.fields);
    return removeIn(write.kind, write.target);
  }

  function inTransaction<R>(kinds: readonly RecordKind<unknown>[], body: () => Promise<R>): Promise<R> {
    const tables = [...new Set(kinds.map((k) => k.storeName))].map((n) => store.table(n));
    return store.transaction("rw", tables, body);
  }

  return {
    platform: BROWSER_PLATFORM,
    notifiesWrites: true,
    async list<T>(kind: RecordKind<T>, query: ListQuery<T> = {}) {
      const k = kind as RecordKind<unknown>;
      const found = await matching(tableOf(k), kind.storeName, query.where as Where<unknown>).toArray();
      let records = orderRecords(found as unknown as T[], query.order ?? kind.order);
      if (query.limit !== undefined) records = records.slice(0, Math.max(0, query.limit));
      if (query.whole || kind.listOmits.length === 0) return records;
      const omitted = kind.listOmits.map(columnToField);
      return records.map((r) => {
        const copy = { ...r } as Record<string, unknown>;
        for (const field of omitted) delete copy[field];
        return copy as T;
      });
    },
    async get<T>(kind: RecordKind<T>, id: string) {
      return ((await tableOf(kind as RecordKind<unknown>).get(id)) as T | undefined) ?? null;
    },
    async count<T>(kind: RecordKind<T>, where?: Where<T>) {
      const table = tableOf(kind as RecordKind<unknown>);
      if (entriesOf(where as Where<unknown>).length === 0) return table.count();
      return matching(table, kind.storeName, where as Where<unknown>).count();
    },
    async upsert(kind, input) {
      const k = kind as RecordKind<unknown>;
      await inTransaction([k], () => upsertIn(k, input, new Date()));
    },
    patch: (kind, target, fields) => {
      const k = kind as RecordKind<unknown>;
      return inTransaction([k], () => patchIn(k, target as Target<unknown>, fields));
    },
    remove: (kind, target) => {
      const k = kind as RecordKind<unknown>;
      return inTransaction([k], () => removeIn(k, target as Target<unknown>));
    },
    async atomic(writes) {
      if (writes.length === 0) return;
      const now = new Date();
      await inTransaction(
        writes.map((w) => w.kind),
        async () => {
          for (const write of writes) await runIn(write, now);
        },
      );
    },
    watch(kind, listener) {
      const table = tableOf(kind as RecordKind<unknown>);
      let scheduled = false;
      const changed = () => {
        if (scheduled) return;
        scheduled = true;
        // After the store's transaction, which must not see what the listener starts.
        setTimeout(() => {
          scheduled = false;
          listener();
        }, 0);
      };
      table.hook("creating", changed);
      table.hook("updating", changed);
      table.hook("deleting", changed);
      return () => {
        table.hook("creating").unsubscribe(changed);
        table.hook("updating").unsubscribe(changed);
        table.hook("deleting").unsubscribe(changed);
      };
    },
  };
}

export type { OrderTerm };
