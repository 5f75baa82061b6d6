import { describe, expect, it } from "vitest";
import type { DbAdapter, Row, SqlValue } from "@/shared/db";
import {
  getAuditSyncCounts,
  incrementBatchAttempts,
  listPendingForSync,
  markBatchSynced,
  resetFailedAttempts,
} from "./sync-queue";

function sqlAdapter(selectRows: Row[] = [], rowsAffected = 0) {
  const calls: { sql: string; params: readonly SqlValue[] }[] = [];
  const adapter: DbAdapter = {
    platform: "desktop-sqlite",
    init: async () => {},
    close: async () => {},
    execute: async (sql, params = []) => {
      calls.push({ sql, params });
      return { rowsAffected };
    },
    select: async <T extends Row>(sql: string, params: readonly SqlValue[] = []) => {
      calls.push({ sql, params });
      return selectRows as T[];
    },
  };
  return { adapter, calls };
}

describe("sync queue on the desktop store", () => {
  it("lists the oldest unsent, live rows", async () => {
    const { adapter, calls } = sqlAdapter([
      { id: "AUDIT-1", timestamp: 1_778_570_000, synced_at: null, sync_attempts: 2, action: "UPDATE" },
    ]);
    const rows = await listPendingForSync(5, 5, adapter);
    expect(calls[0]).toEqual({
      sql: "SELECT * FROM audit_logs WHERE synced_at IS NULL AND sync_attempts < $1 ORDER BY timestamp ASC LIMIT $2",
      params: [5, 5],
    });
    expect(rows[0]).toMatchObject({ id: "AUDIT-1", syncedAt: null, syncAttempts: 2 });
    expect(rows[0].timestamp).toEqual(new Date(1_778_570_000_000));
  });

  it.each([
    [
      "an empty table (null sums)",
      [{ total: 0, synced: null, pending_fresh: null, failed: null, dead_letter: null }],
      [0, 0, 0, 0, 0],
    ],
    ["no row at all", [], [0, 0, 0, 0, 0]],
    ["a mixed queue", [{ total: 10, synced: 4, pending_fresh: 2, failed: 3, dead_letter: 1 }], [10, 5, 4, 3, 1]],
  ])("counts %s", async (_name, rows, [total, pending, synced, failed, deadLetter]) => {
    const { adapter, calls } = sqlAdapter(rows);
    expect(await getAuditSyncCounts(5, adapter)).toEqual({ total, pending, synced, failed, deadLetter });
    expect(calls).toHaveLength(1);
    expect(calls[0].params).toEqual([5]);
    expect(calls[0].sql).toMatch(/sync_attempts >= \$1 THEN 1 ELSE 0 END\) AS dead_letter/);
  });

  it("updates row by row with the time in Unix seconds, and not at all for no ids", async () => {
    const { adapter, calls } = sqlAdapter();
    await markBatchSynced(["A", "B"], new Date(1_778_570_000_999), adapter);
    await incrementBatchAttempts(["C"], "Network timeout", adapter);
    await markBatchSynced([], new Date(), adapter);
    await incrementBatchAttempts([], "x", adapter);
    expect(calls).toEqual([
      {
        sql: "UPDATE audit_logs SET synced_at = $1, last_sync_error = NULL WHERE id = $2",
        params: [1_778_570_000, "A"],
      },
      {
        sql: "UPDATE audit_logs SET synced_at = $1, last_sync_error = NULL WHERE id = $2",
        params: [1_778_570_000, "B"],
      },
      {
        sql: "UPDATE audit_logs SET sync_attempts = sync_attempts + 1, last_sync_error = $1 WHERE id = $2",
        params: ["Network timeout", "C"],
      },
    ]);
  });

  it("resets failed rows and dead letters and tells how many", async () => {
    const { adapter, calls } = sqlAdapter([], 3);
    expect(await resetFailedAttempts(adapter)).toBe(3);
    expect(calls[0]).toEqual({
      sql: "UPDATE audit_logs SET sync_attempts = $1, last_sync_error = NULL WHERE synced_at IS NULL AND sync_attempts > $2",
      params: [0, 0],
    });
  });
});
