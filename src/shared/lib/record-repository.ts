import { db, type DbAdapter } from "@/shared/db";
import {
  bulkUpsert,
  listByIds,
  recordKind,
  recordStore,
  type RecordKind,
  type RecordKindOptions,
  type RecordStoreName,
} from "./record-store";
import type { TableDef } from "./sql-builder";

export { orderTermsOf, type RecordStoreName } from "./record-store";

export interface RecordRepository<T, N> {
  table: TableDef<T>;
  kind: RecordKind<T>;
  list(adapter?: DbAdapter): Promise<T[]>;
  get(id: string, adapter?: DbAdapter): Promise<T | null>;
  /** The records with these ids, each read once; ids not found are left out. */
  getMany(ids: Iterable<string>, adapter?: DbAdapter): Promise<T[]>;
  count(adapter?: DbAdapter): Promise<number>;
  upsert(input: N, adapter?: DbAdapter): Promise<void>;
  /**
   * In order, as one upsert after another would leave them: the first refused row stops the
   * write, the rows before it stay and no row after it is written.
   */
  bulkUpsert(inputs: readonly N[], adapter?: DbAdapter): Promise<void>;
  remove(id: string, adapter?: DbAdapter): Promise<void>;
}

export type RecordRepositoryOptions = RecordKindOptions;

/** The common operations of a kind, written once over the record store. */
export function recordRepository<T extends { id: string }, N extends object>(
  table: TableDef<T>,
  storeName: RecordStoreName,
  orderBy: string,
  options: RecordRepositoryOptions = {},
): RecordRepository<T, N> {
  const kind = recordKind(table, storeName, orderBy, options);
  return {
    table,
    kind,
    list: (adapter = db) => recordStore(adapter).list(kind),
    get: (id, adapter = db) => recordStore(adapter).get(kind, id),
    getMany: (ids, adapter = db) => listByIds(kind, ids, adapter),
    count: (adapter = db) => recordStore(adapter).count(kind),
    upsert: (input, adapter = db) => recordStore(adapter).upsert(kind, input),
    bulkUpsert: (inputs, adapter = db) => bulkUpsert(kind, inputs, adapter),
    async remove(id, adapter = db) {
      await recordStore(adapter).remove(kind, id);
    },
  };
}

/**
 * A kind's insert shape: the record with `createdAt` optional (the first save's time is kept),
 * `updatedAt` ignored (always now) and the given defaulted fields optional.
 */
export type NewRecord<T, Defaulted extends keyof T = never> = Omit<T, Defaulted | "createdAt" | "updatedAt"> &
  Partial<Pick<T, Defaulted | Extract<keyof T, "createdAt" | "updatedAt">>>;
