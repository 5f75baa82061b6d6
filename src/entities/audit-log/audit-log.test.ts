import { describe, expect, it, vi } from "vitest";
import type { DbAdapter, SqlValue } from "@/shared/db";
import { appendAuditLog, listAuditLogs } from "./api/repository";
import { auditTargetFor, clipUserAgent } from "./lib/audit-action";
import { writeAuditForMutation } from "./lib/audit-writer";
import type { NewAuditLog } from "./model/types";

describe("audit action of a mutation key", () => {
  it.each([
    [["recipe", "upsert-with-ingredients"], { entityType: "recipe", action: "UPDATE" }],
    [["recipe", "delete"], { entityType: "recipe", action: "DELETE" }],
    [["recipe", "toggle-favorite"], { entityType: "recipe", action: "UPDATE" }],
    [["recipe", "Bulk-DELETE"], { entityType: "recipe", action: "DELETE" }],
    [["school", "create"], { entityType: "school", action: "CREATE" }],
    [["school", "insert-many"], { entityType: "school", action: "CREATE" }],
    [["recipe"], { entityType: "recipe", action: "UPDATE" }],
    [["recipe", 42], { entityType: "recipe", action: "UPDATE" }],
    [undefined, null],
    [[], null],
    [[null, "delete"], null],
    [["audit-log", "append"], null],
    [["unknown", "delete"], null],
  ])("%j → %j", (key, expected) => {
    expect(auditTargetFor(key)).toEqual(expected);
  });

  it("cuts the user agent to 200 characters", () => {
    expect(clipUserAgent("x".repeat(250))).toHaveLength(200);
    expect(clipUserAgent("")).toBeNull();
    expect(clipUserAgent(undefined)).toBeNull();
  });
});

describe("audit writer", () => {
  const now = new Date(2026, 4, 12, 16, 45, 30);

  it("builds one row for a keyed change without awaiting it", () => {
    const append = vi.fn((_row: NewAuditLog) => new Promise<void>(() => {}));
    writeAuditForMutation(
      { options: { mutationKey: ["recipe", "delete"] } },
      { append, now: () => now, userAgent: () => "UA ".repeat(100) },
    );
    expect(append).toHaveBeenCalledTimes(1);
    const row = append.mock.calls[0][0];
    expect(row).toMatchObject({
      timestamp: now,
      action: "DELETE",
      entityType: "recipe",
      entityId: null,
      userId: null,
      beforeData: null,
      afterData: null,
      ipAddress: null,
      notes: null,
      syncAttempts: 0,
    });
    expect(row.id).toMatch(new RegExp(`^AUDIT-${now.getTime().toString(36).toUpperCase()}-[0-9A-Z]{0,4}$`));
    expect(row.userAgent).toHaveLength(200);
  });

  it("takes the entity id from the change's metadata", () => {
    const append = vi.fn(async () => {});
    writeAuditForMutation({ options: { mutationKey: ["recipe", "x"], meta: { entityId: "R-1" } } }, { append });
    expect(append.mock.calls[0]).toEqual([expect.objectContaining({ entityId: "R-1" })]);
  });

  it("logs a failed insert with [audit] and does not throw", async () => {
    const log = vi.fn();
    const failure = new Error("disk full");
    writeAuditForMutation(
      { options: { mutationKey: ["recipe", "delete"] } },
      { append: () => Promise.reject(failure), log },
    );
    await Promise.resolve();
    await Promise.resolve();
    expect(log).toHaveBeenCalledWith("[audit] failed to log mutation:", failure);
  });

  it("writes nothing for unkeyed changes", () => {
    const append = vi.fn(async () => {});
    writeAuditForMutation({ options: {} }, { append });
    expect(append).not.toHaveBeenCalled();
  });
});

function recordingAdapter(rows: Record<string, unknown>[] = []) {
  const calls: { sql: string; params: readonly SqlValue[] }[] = [];
  const adapter: DbAdapter = {
    platform: "desktop-sqlite",
    init: async () => {},
    close: async () => {},
    execute: async (sql, params = []) => {
      calls.push({ sql, params });
      return { rowsAffected: 1 };
    },
    select: async <T>(sql: string, params: readonly SqlValue[] = []) => {
      calls.push({ sql, params });
      return rows as T[];
    },
  };
  return { adapter, calls };
}

describe("audit repository", () => {
  it("appends the 14 columns with defaults and keeps an existing row", async () => {
    const { adapter, calls } = recordingAdapter();
    await appendAuditLog(
      {
        id: "AUDIT-1",
        timestamp: new Date(1_778_579_130_999),
        userId: null,
        action: "UPDATE",
        entityType: "recipe",
        entityId: null,
        beforeData: null,
        afterData: null,
        ipAddress: null,
        userAgent: "UA",
        notes: null,
      },
      adapter,
    );
    expect(calls).toHaveLength(1);
    expect(calls[0].sql).toBe(
      "INSERT INTO audit_logs (id, timestamp, user_id, action, entity_type, entity_id, before_data, " +
        "after_data, ip_address, user_agent, notes, synced_at, sync_attempts, last_sync_error) VALUES " +
        "($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14) ON CONFLICT(id) DO NOTHING",
    );
    expect(calls[0].params).toEqual([
      "AUDIT-1",
      1778579130,
      null,
      "UPDATE",
      "recipe",
      null,
      null,
      null,
      null,
      "UA",
      null,
      null,
      0,
      null,
    ]);
  });

  it("lists newest first with the limit and maps rows", async () => {
    const { adapter, calls } = recordingAdapter([
      {
        id: "A",
        timestamp: 10,
        user_id: null,
        action: "DELETE",
        entity_type: "recipe",
        entity_id: null,
        before_data: null,
        after_data: null,
        ip_address: null,
        user_agent: null,
        notes: null,
        synced_at: 0,
        sync_attempts: 2,
        last_sync_error: "HTTP 500",
      },
    ]);
    const logs = await listAuditLogs(5, adapter);
    expect(calls[0]).toEqual({ sql: "SELECT * FROM audit_logs ORDER BY timestamp DESC LIMIT $1", params: [5] });
    expect(logs[0]).toMatchObject({
      id: "A",
      timestamp: new Date(10_000),
      entityType: "recipe",
      syncedAt: null,
      syncAttempts: 2,
      lastSyncError: "HTTP 500",
    });
  });
});
