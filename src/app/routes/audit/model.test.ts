import { describe, expect, it, test } from "vitest";
import type { AuditLog } from "@/entities/audit-log";
import { auditFixture } from "@/test-support/audit-fixtures";
import {
  DEFAULT_FILTERS,
  auditCsv,
  auditCsvFileName,
  bucketCounts,
  filterAuditLogs,
  getSyncBucket,
  isFiltering,
  moduleLabel,
  syncBadge,
  syncErrorLine,
  type AuditFilters,
} from "./model";

const T = new Date("2026-05-07T02:30:00.000Z");

function row(id: string, over: Partial<AuditLog> = {}): AuditLog {
  return { ...auditFixture(id, T), syncedAt: null, syncAttempts: 0, lastSyncError: null, ...over } as AuditLog;
}

describe("sync bucket", () => {
  test.each<[Partial<AuditLog>, string]>([
    [{}, "pending"],
    [{ syncAttempts: undefined as unknown as number }, "pending"],
    [{ syncAttempts: 1 }, "failed"],
    [{ syncAttempts: 4 }, "failed"],
    [{ syncAttempts: 5 }, "deadLetter"],
    [{ syncAttempts: 9 }, "deadLetter"],
    [{ syncedAt: T, syncAttempts: 7, lastSyncError: "old" }, "synced"],
  ])("%j → %s", (over, bucket) => {
    expect(getSyncBucket(row("A", over))).toBe(bucket);
  });

  it("words the badges and shows the error line only while not synced", () => {
    const rel = () => "5 menit yang lalu";
    expect(syncBadge(row("A", { syncAttempts: 3, lastSyncError: "Network timeout" }), rel)).toEqual({
      bucket: "failed",
      label: "Gagal 3× · diulang",
      title: "Network timeout",
    });
    expect(syncBadge(row("A", { syncAttempts: 2 }), rel).title).toBe("Gagal sebelumnya, akan dicoba ulang");
    expect(syncBadge(row("A", { syncAttempts: 5 }), rel)).toMatchObject({
      label: "Perlu Perhatian",
      title: "Gagal 5× — perlu reset manual",
    });
    expect(syncBadge(row("A", { syncedAt: T }), rel)).toMatchObject({
      label: "Terkirim",
      title: "Terkirim 5 menit yang lalu",
    });
    expect(syncBadge(row("A"), rel).label).toBe("Menunggu");
    expect(syncErrorLine(row("A", { syncAttempts: 3, lastSyncError: "Network timeout" }))).toBe("Network timeout");
    expect(syncErrorLine(row("A", { syncedAt: T, lastSyncError: "old" }))).toBeNull();
  });
});

describe("filters", () => {
  const rows = [
    row("1", {
      entityType: "recipe",
      action: "DELETE",
      entityId: "R-001",
      syncAttempts: 3,
      lastSyncError: "Network timeout",
    }),
    row("2", { entityType: "staff", action: "CREATE", entityId: "staff-budi", notes: "Dari Form Staff" }),
    row("3", { entityType: "legacy-kind", action: "UPDATE", syncedAt: T }),
    row("4", { entityType: "recipe", action: "UPDATE", syncAttempts: 5 }),
  ];
  const ids = (f: Partial<AuditFilters>) => filterAuditLogs(rows, { ...DEFAULT_FILTERS, ...f }).map((r) => r.id);

  test.each<[Partial<AuditFilters>, string[]]>([
    [{}, ["1", "2", "3", "4"]],
    [{ text: "  TIMEOUT " }, ["1"]],
    [{ text: "recipe" }, ["1", "4"]],
    [{ text: "form staff" }, ["2"]],
    [{ text: "r-001" }, ["1"]],
    [{ text: "create" }, ["2"]],
    [{ module: "recipe" }, ["1", "4"]],
    [{ module: "legacy-kind" }, ["3"]],
    [{ action: "UPDATE" }, ["3", "4"]],
    [{ sync: "failed" }, ["1"]],
    [{ sync: "deadLetter" }, ["4"]],
    [{ sync: "synced" }, ["3"]],
    [{ sync: "pending" }, ["2"]],
    [{ module: "recipe", action: "UPDATE" }, ["4"]],
    [{ text: "zzz" }, []],
  ])("%j lists %j", (f, expected) => {
    expect(ids(f)).toEqual(expected);
  });

  it("labels an unknown module as stored, and counts the tiles over the loaded list", () => {
    expect(moduleLabel("legacy-kind")).toBe("legacy-kind");
    expect(moduleLabel("staff")).toBe("Staf");
    expect(moduleLabel("ALL")).toBe("ALL");
    expect(bucketCounts(rows)).toEqual({ synced: 1, pending: 1, failed: 1, deadLetter: 1 });
  });

  test.each<[Partial<AuditFilters>, boolean]>([
    [{}, false],
    [{ text: "   " }, false],
    [{ text: "x" }, true],
    [{ sync: "pending" }, true],
  ])("filtering %j: %s", (f, active) => {
    expect(isFiltering({ ...DEFAULT_FILTERS, ...f })).toBe(active);
  });
});

describe("CSV export", () => {
  it("writes the header and rows with UTC timestamps, buckets, CR LF after every line and defused formulas", () => {
    const text = auditCsv([
      row("1", {
        action: "DELETE",
        entityId: "R-001",
        syncAttempts: 3,
        lastSyncError: "Network timeout",
        userAgent: "UA",
        notes: 'Hapus, "lama"',
      }),
      row("2", {
        timestamp: new Date("2026-05-07T17:05:09.120Z"),
        entityType: "staff",
        syncedAt: T,
        notes: "=HYPERLINK(1)",
      }),
    ]);
    expect(text).toBe(
      "timestamp,action,entity_type,entity_id,sync_status,sync_attempts,last_sync_error,user_agent,notes\r\n" +
        '2026-05-07T02:30:00.000Z,DELETE,recipe,R-001,failed,3,Network timeout,UA,"Hapus, ""lama"""\r\n' +
        "2026-05-07T17:05:09.120Z,UPDATE,staff,,synced,0,,,'=HYPERLINK(1)\r\n",
    );
  });

  test.each([
    [new Date(2026, 4, 8, 6, 30), "audit-log-2026-05-07.csv"],
    [new Date(2026, 4, 8, 7, 0), "audit-log-2026-05-08.csv"],
  ])("names the file by the UTC date at %s", (now, name) => {
    expect(auditCsvFileName(now)).toBe(name);
  });
});
