/**
 * In-memory ORDER BY for the browser store, matching SQLite's default (BINARY) collation:
 * NULL before numbers before text; text by UTF-8 bytes, i.e. by code point, so upper case sorts
 * before lower case. An IndexedDB index would leave out records whose field is null, so the
 * browser branch reads the records and sorts them here instead.
 */
export type SortDirection = "asc" | "desc";
export type OrderTerm<T> = readonly [field: keyof T & string, direction?: SortDirection];

type SqlScalar = null | number | string;

/** A record value as SQLite would hold it: instants as Unix seconds, flags as 0/1. */
export function toScalar(value: unknown): SqlScalar {
  if (value === null || value === undefined) return null;
  if (value instanceof Date) {
    const ms = value.getTime();
    return Number.isNaN(ms) ? null : Math.floor(ms / 1000);
  }
  if (typeof value === "boolean") return value ? 1 : 0;
  if (typeof value === "number") return Number.isNaN(value) ? null : value;
  return String(value);
}

// UTF-16 code units order supplementary characters (surrogates, D800-DFFF) before E000-FFFF,
// whereas UTF-8 bytes put them after; shifting the two ranges restores code-point order.
function unitRank(unit: number): number {
  if (unit < 0xd800) return unit;
  return unit >= 0xe000 ? unit - 0x800 : unit + 0x2000;
}

/** Compares two texts as SQLite's BINARY collation does (UTF-8 byte order). */
export function compareBinaryText(a: string, b: string): number {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; i++) {
    const x = a.charCodeAt(i);
    const y = b.charCodeAt(i);
    if (x !== y) return unitRank(x) - unitRank(y);
  }
  return a.length - b.length;
}

const typeRank = (v: SqlScalar) => (v === null ? 0 : typeof v === "number" ? 1 : 2);

/** Ascending comparison of two record values by SQLite's rules. */
export function compareSqlValues(a: unknown, b: unknown): number {
  const x = toScalar(a);
  const y = toScalar(b);
  const rank = typeRank(x) - typeRank(y);
  if (rank !== 0 || x === null || y === null) return rank;
  if (typeof x === "number" && typeof y === "number") return x < y ? -1 : x > y ? 1 : 0;
  return compareBinaryText(String(x), String(y));
}

/** A sorted copy; equal records keep their input order (SQL names no further tie-break). */
export function orderRecords<T>(records: readonly T[], terms: readonly OrderTerm<T>[]): T[] {
  return [...records].sort((a, b) => {
    for (const [field, direction = "asc"] of terms) {
      const c = compareSqlValues(a[field], b[field]);
      if (c !== 0) return direction === "desc" ? -c : c;
    }
    return 0;
  });
}
