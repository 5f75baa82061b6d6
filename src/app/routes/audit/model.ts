import { SYNC_MAX_ATTEMPTS, type AuditAction, type AuditLog } from "@/entities/audit-log";
import { filterByText, searchTexts } from "@/shared/lib/text-search";
import type { PillTone } from "@/shared/ui";
import { buildCsvExport } from "@/shared/lib/csv";

export const START_LIMIT = 200;
export const PAGE_SIZE = 50;

export type SyncBucket = "synced" | "deadLetter" | "failed" | "pending";

/** Synced first; then a row that used up its attempts is a dead letter, one with some failed. */
export function getSyncBucket(row: Pick<AuditLog, "syncedAt" | "syncAttempts">): SyncBucket {
  if (row.syncedAt) return "synced";
  const attempts = row.syncAttempts ?? 0;
  if (attempts >= SYNC_MAX_ATTEMPTS) return "deadLetter";
  return attempts > 0 ? "failed" : "pending";
}

export const MODULES = [
  { value: "ALL", label: "Semua Modul" },
  { value: "sekolah", label: "Sekolah" },
  { value: "supplier", label: "Supplier" },
  { value: "sppg", label: "Profil SPPG" },
  { value: "ingredient", label: "Bahan" },
  { value: "ingredient-stock", label: "Stok Bahan" },
  { value: "recipe", label: "Resep" },
  { value: "daily-menu", label: "Menu Harian" },
  { value: "production-batch", label: "Batch Produksi" },
  { value: "distribution", label: "Distribusi" },
  { value: "sample-bank", label: "Bank Sampel" },
  { value: "staff", label: "Staf" },
  { value: "transaction", label: "Keuangan" },
  { value: "qc-log", label: "QC Harian" },
  { value: "incident", label: "Insiden" },
  { value: "photo", label: "Foto" },
] as const;

export const ACTIONS: readonly { value: "ALL" | AuditAction; label: string; tone?: PillTone }[] = [
  { value: "ALL", label: "Semua Aksi" },
  { value: "CREATE", label: "Tambah", tone: "green" },
  { value: "UPDATE", label: "Ubah", tone: "blue" },
  { value: "DELETE", label: "Hapus", tone: "red" },
  { value: "LOGIN", label: "Login", tone: "gray" },
  { value: "EXPORT", label: "Ekspor", tone: "amber" },
  { value: "IMPORT", label: "Impor", tone: "amber" },
  { value: "BACKUP", label: "Backup", tone: "gray" },
  { value: "RESTORE", label: "Restore", tone: "gray" },
];

export const SYNC_FILTERS: readonly { value: "ALL" | SyncBucket; label: string }[] = [
  { value: "ALL", label: "Semua Sync" },
  { value: "pending", label: "Menunggu" },
  { value: "synced", label: "Terkirim" },
  { value: "failed", label: "Gagal (Akan Diulang)" },
  { value: "deadLetter", label: "Perlu Perhatian" },
];

/** The module's label, or the stored entity type itself when it is no module of the list. */
export function moduleLabel(entityType: string): string {
  return MODULES.find((m) => m.value !== "ALL" && m.value === entityType)?.label ?? entityType;
}

/** The action's label and pill tone; an unknown code shows as stored. */
export function actionLabel(action: string): { label: string; tone: PillTone } {
  const found = ACTIONS.find((a) => a.value !== "ALL" && a.value === action);
  return { label: found?.label ?? action, tone: found?.tone ?? "gray" };
}

export interface AuditFilters {
  module: string;
  action: string;
  sync: string;
  text: string;
}

export const DEFAULT_FILTERS: AuditFilters = { module: "ALL", action: "ALL", sync: "ALL", text: "" };

export function isFiltering(f: AuditFilters): boolean {
  return f.module !== "ALL" || f.action !== "ALL" || f.sync !== "ALL" || f.text.trim() !== "";
}

/** Each row's searchable text: entity id, module, action, notes and sync error, as one line. */
export const auditSearchTexts = (rows: readonly AuditLog[]) =>
  searchTexts(rows, (r) => [
    [r.entityId ?? "", r.entityType, r.action, r.notes ?? "", r.lastSyncError ?? ""].join(" "),
  ]);

/** The rows every active filter accepts, newest first as loaded; `texts` are the rows' `auditSearchTexts`. */
export function filterAuditLogs(
  rows: readonly AuditLog[],
  f: AuditFilters,
  texts: readonly string[] = auditSearchTexts(rows),
): AuditLog[] {
  return filterByText(rows, texts, f.text, (r) => {
    if (f.module !== "ALL" && r.entityType !== f.module) return false;
    if (f.action !== "ALL" && r.action !== f.action) return false;
    return f.sync === "ALL" || getSyncBucket(r) === f.sync;
  });
}

export type BucketCounts = Record<SyncBucket, number>;

/** The tiles count the whole loaded list, whatever the filters. */
export function bucketCounts(rows: readonly AuditLog[]): BucketCounts {
  const counts: BucketCounts = { synced: 0, pending: 0, failed: 0, deadLetter: 0 };
  for (const r of rows) counts[getSyncBucket(r)] += 1;
  return counts;
}

export interface SyncBadge {
  bucket: SyncBucket;
  label: string;
  title: string;
}

/** The Sync column's badge; `relative` words the synced time. */
export function syncBadge(row: AuditLog, relative: (d: Date) => string): SyncBadge {
  const bucket = getSyncBucket(row);
  const attempts = row.syncAttempts ?? 0;
  switch (bucket) {
    case "synced":
      return { bucket, label: "Terkirim", title: `Terkirim ${relative(row.syncedAt!)}` };
    case "deadLetter":
      return {
        bucket,
        label: "Perlu Perhatian",
        title: row.lastSyncError || `Gagal ${attempts}× — perlu reset manual`,
      };
    case "failed":
      return {
        bucket,
        label: `Gagal ${attempts}× · diulang`,
        title: row.lastSyncError || "Gagal sebelumnya, akan dicoba ulang",
      };
    default:
      return { bucket, label: "Menunggu", title: "Menunggu" };
  }
}

/** The error line under the badge: only while the row is not synced. */
export function syncErrorLine(row: AuditLog): string | null {
  return getSyncBucket(row) !== "synced" && row.lastSyncError ? row.lastSyncError : null;
}

export const AUDIT_CSV_HEADER = [
  "timestamp",
  "action",
  "entity_type",
  "entity_id",
  "sync_status",
  "sync_attempts",
  "last_sync_error",
  "user_agent",
  "notes",
] as const;

/** The listed rows as CSV text; formula-looking cells are defused as in every export. */
export function auditCsv(rows: readonly AuditLog[]): string {
  return buildCsvExport(
    AUDIT_CSV_HEADER,
    rows.map((r) => [
      r.timestamp.toISOString(),
      r.action,
      r.entityType,
      r.entityId ?? "",
      getSyncBucket(r),
      Math.trunc(r.syncAttempts ?? 0),
      r.lastSyncError ?? "",
      r.userAgent ?? "",
      r.notes ?? "",
    ]),
  );
}

/** "audit-log-<UTC YYYY-MM-DD>.csv": the UTC date, so before 07:00 in UTC+7 it is yesterday's. */
export function auditCsvFileName(now: Date): string {
  return `audit-log-${now.toISOString().slice(0, 10)}.csv`;
}

/** The first 60 characters of the user agent, for one line under the notes. */
export function shortUserAgent(ua: string | null): string {
  return (ua ?? "").slice(0, 60);
}
