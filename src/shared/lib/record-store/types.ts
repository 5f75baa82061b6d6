import type { BrowserStoreName, DbPlatform } from "@/shared/db";
import type { TableDef } from "../sql-builder";
import type { OrderTerm } from "../sql-order";

export type RecordStoreName = Exclude<BrowserStoreName, "appSettings">;

/** A value a condition compares with, as the record holds it (dates and flags included). */
export type FieldValue = string | number | boolean | Date | null;

/**
 * One field's condition: a plain value is equality (null matches a missing value), `in` and
 * `notIn` a list, and the range bounds combine (all must hold; a missing value never matches).
 */
export type Condition =
  | FieldValue
  | { readonly in: readonly FieldValue[] }
  | { readonly notIn: readonly FieldValue[] }
  | {
      readonly gt?: FieldValue;
      readonly gte?: FieldValue;
      readonly lt?: FieldValue;
      readonly lte?: FieldValue;
    };

/** Every condition must hold. */
export type Where<T> = { readonly [F in keyof T]?: Condition };

export interface ListQuery<T> {
  where?: Where<T>;
  /** The kind's own order unless given. */
  order?: readonly OrderTerm<T>[];
  limit?: number;
  /** Read the kind's large columns too (list reads leave them out). */
  whole?: boolean;
}

/** A record kind as the store sees it: its table, its browser store and its list order. */
export interface RecordKind<T> {
  def: TableDef<T>;
  storeName: RecordStoreName;
  /** The ORDER BY text of the kind's list, such as "ORDER BY category, name ASC". */
  orderBy: string;
  order: readonly OrderTerm<T>[];
  /**
   * Unique column groups besides the id; the browser store refuses a taken value with the
   * database's wording, as the unique index does on the desktop.
   */
  unique: readonly (readonly string[])[];
  /** Large columns that list reads leave out (their fields come back absent). */
  listOmits: readonly string[];
}

/** An id, or every record that matches. */
export type Target<T> = string | Where<T>;

/** One write of an atomic group. */
export type Write =
  | { op: "upsert"; kind: RecordKind<unknown>; input: object }
  | { op: "patch"; kind: RecordKind<unknown>; target: Target<unknown>; fields: object }
  | { op: "remove"; kind: RecordKind<unknown>; target: Target<unknown> };

export interface RecordStore {
  readonly platform: DbPlatform;
  list<T>(kind: RecordKind<T>, query?: ListQuery<T>): Promise<T[]>;
  get<T>(kind: RecordKind<T>, id: string): Promise<T | null>;
  count<T>(kind: RecordKind<T>, where?: Where<T>): Promise<number>;
  /** Insert or update by id: createdAt kept (or now), updatedAt now. */
  upsert<T>(kind: RecordKind<T>, input: object): Promise<void>;
  /** Sets the given fields; gives the number of records changed. */
  patch<T>(kind: RecordKind<T>, target: Target<T>, fields: Partial<T>): Promise<number>;
  /** Gives the number of records removed. */
  remove<T>(kind: RecordKind<T>, target: Target<T>): Promise<number>;
  /** The writes commit together or not at all. */
  atomic(writes: readonly Write[]): Promise<void>;
  /** Whether `watch` tells about writes (else it gives null and callers poll). */
  readonly notifiesWrites: boolean;
  /**
   * Calls back after any write to the kind when the store can tell, and gives the way to stop;
   * null when it cannot (the caller polls instead).
   */
  watch<T>(kind: RecordKind<T>, listener: () => void): (() => void) | null;
}
