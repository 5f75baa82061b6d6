// Test and benchmark only: backup files with generated rows in every table, driven by the
// tables' own column lists, so they stay valid whatever columns the kinds have.
import { BACKUP_KEYS, BACKUP_TABLES, type BackupKey } from "@/features/backup/model/tables";
import type { BackupFile, BackupRow } from "@/features/backup/lib/backup";
import { columnToField, type ColumnSpec } from "@/shared/lib/rows";

const kindOf = (spec: ColumnSpec) => (typeof spec === "string" ? spec : spec.kind);
const BASE = Date.UTC(2026, 4, 11, 1, 0, 0);

function valueFor(kind: string, column: string, key: string, i: number): unknown {
  switch (kind) {
    case "instant":
    case "instant?":
      return new Date(BASE + i * 60_000).toISOString();
    case "flag":
    case "flag?":
      return i % 2 === 0;
    case "number":
      return (i % 1000) + 0.5;
    case "json":
      return JSON.stringify([`${column}-${i}`, "é ✓"]);
    default:
      return `${key}.${column} ${i}`;
  }
}

/** Rows per table, spread over the 20 tables in proportion to `weights`. */
export function generateBackup(counts: Partial<Record<BackupKey, number>>): BackupFile {
  const tables = {} as Record<BackupKey, BackupRow[]>;
  const ids = {} as Record<BackupKey, string[]>;
  for (const table of BACKUP_TABLES) {
    const n = counts[table.key] ?? 0;
    const notNull = new Set(table.notNull);
    const refs = new Map(table.refs);
    const rows: BackupRow[] = [];
    for (let i = 0; i < n; i += 1) {
      const row: BackupRow = {};
      for (const [column, spec] of Object.entries(table.def.columns)) {
        const field = columnToField(column);
        const kind = kindOf(spec);
        const target = refs.get(column);
        if (column === "id") row[field] = `${table.key}-${String(i).padStart(6, "0")}`;
        else if (target) {
          const pool = ids[target];
          row[field] = pool.length === 0 || (!notNull.has(column) && i % 5 === 4) ? null : pool[i % pool.length];
        } else if (!notNull.has(column) && kind !== "flag" && i % 4 === 3) row[field] = null;
        else row[field] = valueFor(kind, column, table.key, i);
      }
      rows.push(row);
    }
    tables[table.key] = rows;
    ids[table.key] = rows.map((r) => r.id as string);
  }
  const countsOut = Object.fromEntries(BACKUP_KEYS.map((k) => [k, tables[k].length])) as Record<BackupKey, number>;
  return {
    $schema: "sorvel-backup-v1",
    exportedAt: new Date(BASE).toISOString(),
    dexieVersion: 11,
    appVersion: "0.4.0",
    sppgCode: (tables.sppg[0]?.code as string | undefined) ?? null,
    tables,
    counts: countsOut,
  };
}

/** `total` rows spread evenly over the 20 tables. */
export function generateBackupOf(total: number): BackupFile {
  const per = Math.floor(total / BACKUP_KEYS.length);
  const counts = Object.fromEntries(
    BACKUP_KEYS.map((k, i) => [k, per + (i < total - per * BACKUP_KEYS.length ? 1 : 0)]),
  ) as Record<BackupKey, number>;
  return generateBackup(counts);
}

/** A few rows in every table. */
export const smallBackup = (): BackupFile => generateBackup(Object.fromEntries(BACKUP_KEYS.map((k) => [k, 3])));
