import "fake-indexeddb/auto";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { loadBrowserStore, db } from "@/shared/db";
import { createMockBackend, type SendBatch, type SyncResult } from "@/shared/lib/sync";
import { auditFixture } from "@/test-support/audit-fixtures";
import { appendAuditLog, listAuditLogs } from "../../api/repository";
import { getAuditSyncCounts, resetFailedAttempts } from "../../api/sync-queue";
import { createSyncWorker, type SyncTriggers, type SyncWorkerDeps } from "./sync-worker";

const T0 = new Date(2026, 4, 12, 8, 0, 0);

async function seed(n: number, attempts = 0) {
  for (let i = 0; i < n; i += 1) {
    const id = `AUDIT-${String(i).padStart(3, "0")}`;
    await appendAuditLog(auditFixture(id, new Date(T0.getTime() + i * 1000), { syncAttempts: attempts }));
  }
}

const rowsById = async () => Object.fromEntries((await listAuditLogs(1000)).map((r) => [r.id, r]));
const ok = async (): Promise<SyncResult> => ({ ok: true, syncedAt: new Date(2026, 4, 12, 9, 0, 0) });

const okSender = () => vi.fn<SendBatch>(ok);

function worker(deps: SyncWorkerDeps = {}) {
  return createSyncWorker({ isEnabled: () => true, isOnline: () => true, log: () => {}, ...deps });
}

beforeAll(async () => {
  await db.init();
});
beforeEach(async () => {
  await (await loadBrowserStore()).table("auditLogs").clear();
});

describe("one batch", () => {
  it("sends the five oldest rows and marks them at the server's time", async () => {
    await seed(7);
    const send = okSender();
    const w = worker({ send });
    expect(await w.flushOneBatch()).toBe(5);
    expect(send.mock.calls[0][0].map((r) => r.id)).toEqual(
      ["000", "001", "002", "003", "004"].map((n) => `AUDIT-${n}`),
    );
    const rows = await rowsById();
    expect(rows["AUDIT-000"].syncedAt).toEqual(new Date(2026, 4, 12, 9, 0, 0));
    expect(rows["AUDIT-005"].syncedAt).toBeNull();
    const stats = await w.getSyncStats();
    expect(stats).toMatchObject({ pending: 2, synced: 5, failed: 0, deadLetter: 0, lastError: null });
    expect(stats.lastSyncedAt).toBeInstanceOf(Date);
  });

  it("returns 0 without calling the server when nothing is pending", async () => {
    const send = okSender();
    expect(await worker({ send }).flushOneBatch()).toBe(0);
    expect(send).not.toHaveBeenCalled();
  });

  it("adds an attempt and the error to every row of a failed batch", async () => {
    await seed(5);
    const w = worker({ send: async () => ({ ok: false, error: "HTTP 503 Service Unavailable" }) });
    expect(await w.flushOneBatch()).toBe(0);
    const rows = Object.values(await rowsById());
    expect(rows.every((r) => r.syncAttempts === 1 && r.syncedAt === null)).toBe(true);
    expect(rows[0].lastSyncError).toBe("HTTP 503 Service Unavailable");
    expect(await w.getSyncStats()).toMatchObject({
      pending: 5,
      failed: 5,
      lastError: "HTTP 503 Service Unavailable",
      lastSyncedAt: null,
    });
  });

  it.each([
    ["no error text", { ok: false }, "Unknown error", 0],
    ["an empty rejected list", { ok: false, error: "x", failedIds: [] }, "x", 0],
    ["rejected ids outside the batch", { ok: false, error: "x", failedIds: ["nope"] }, "x", 0],
  ])("counts the whole batch as failed for %s", async (_name, answer, error, sent) => {
    await seed(5);
    expect(await worker({ send: async () => answer as SyncResult }).flushOneBatch()).toBe(sent);
    const counts = await getAuditSyncCounts(5);
    expect(counts).toMatchObject({ synced: 0, failed: 5 });
    expect((await rowsById())["AUDIT-004"].lastSyncError).toBe(error);
  });

  it("on a partial failure marks the others sent and retries the rejected first", async () => {
    await seed(7);
    const send = vi
      .fn<SendBatch>()
      .mockResolvedValueOnce({
        ok: false,
        error: "Partial failure: 2 entries rejected by validator",
        failedIds: ["AUDIT-000", "AUDIT-001"],
      })
      .mockImplementation(ok);
    const w = worker({ send });
    expect(await w.flushOneBatch()).toBe(3);
    const rows = await rowsById();
    expect(rows["AUDIT-000"]).toMatchObject({ syncAttempts: 1, syncedAt: null });
    expect(rows["AUDIT-002"].syncedAt).not.toBeNull();
    expect((await w.getSyncStats()).lastError).toBe("Partial failure: 2 entries rejected by validator");
    expect(await w.flushOneBatch()).toBe(4);
    expect(send.mock.calls[1][0].map((r) => r.id)).toEqual(["AUDIT-000", "AUDIT-001", "AUDIT-005", "AUDIT-006"]);
  });

  it("returns -1 and sends nothing while the switch is off", async () => {
    await seed(3);
    const send = okSender();
    const w = worker({ send, isEnabled: () => false });
    expect(await w.flushOneBatch()).toBe(-1);
    expect(await w.flushAll()).toBe(0);
    expect(send).not.toHaveBeenCalled();
  });

  it("returns -1 while a batch is in flight and frees the mark afterwards", async () => {
    await seed(6);
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    const w = worker({
      send: async () => {
        await gate;
        return ok();
      },
    });
    const first = w.flushOneBatch();
    expect(await w.flushOneBatch()).toBe(-1);
    // A run meeting the mark ends at once with what it has sent.
    expect(await w.flushAll()).toBe(0);
    release();
    expect(await first).toBe(5);
    expect(await w.flushOneBatch()).toBe(1);
  });

  it("makes dead letters after five failures and sends them again only after a reset", async () => {
    await seed(5);
    const send = vi.fn(async (): Promise<SyncResult> => ({ ok: false, error: "Network timeout" }));
    const w = worker({ send });
    for (let i = 0; i < 5; i += 1) expect(await w.flushAll()).toBe(0);
    expect(send).toHaveBeenCalledTimes(5);
    expect(await w.getSyncStats()).toMatchObject({ pending: 0, failed: 0, deadLetter: 5 });
    expect(await w.flushOneBatch()).toBe(0);
    expect(send).toHaveBeenCalledTimes(5);

    expect(await w.resetFailedSync()).toBe(5);
    send.mockImplementation(ok);
    expect(await w.flushAll()).toBe(5);
    expect(await w.getSyncStats()).toMatchObject({ pending: 0, synced: 5, deadLetter: 0 });
  });

  it("passes a store failure to the caller and clears the in-flight mark", async () => {
    await seed(2);
    const send = vi.fn().mockRejectedValueOnce(new Error("disk I/O error")).mockImplementation(ok);
    const w = worker({ send });
    await expect(w.flushAll()).rejects.toThrow("disk I/O error");
    expect(await w.flushAll()).toBe(2);
  });
});

describe("a run", () => {
  it("sends 12 fresh rows in batches of 5, 5 and 2", async () => {
    await seed(12);
    const send = okSender();
    const w = worker({ send });
    expect(await w.flushAll()).toBe(12);
    expect(send.mock.calls.map((c) => c[0].length)).toEqual([5, 5, 2]);
    expect(await w.getSyncStats()).toMatchObject({ pending: 0, synced: 12 });
  });

  it("stops at the first batch that fails and after maxBatches", async () => {
    await seed(12);
    const send = vi
      .fn<SendBatch>()
      .mockImplementationOnce(ok)
      .mockResolvedValueOnce({ ok: false, error: "Connection refused" })
      .mockImplementation(ok);
    const w = worker({ send });
    expect(await w.flushAll()).toBe(5);
    expect(send).toHaveBeenCalledTimes(2);
    expect(await w.flushAll(1)).toBe(5);
    expect(send).toHaveBeenCalledTimes(3);
  });

  it("sends through the simulated server with a fixed random source", async () => {
    await seed(12);
    const server = createMockBackend({ random: () => 0.5, sleep: async () => {} });
    expect(await worker({ send: server.syncBatchToBackend }).flushAll()).toBe(12);
  });
});

describe("queue reset", () => {
  it("resets failed rows and dead letters but leaves sent rows", async () => {
    await seed(2, 1);
    await appendAuditLog(
      auditFixture("AUDIT-DEAD", T0, { action: "DELETE", syncAttempts: 7, lastSyncError: "Network timeout" }),
    );
    await appendAuditLog(auditFixture("AUDIT-SENT", T0, { action: "DELETE", syncedAt: T0, syncAttempts: 2 }));
    expect(await getAuditSyncCounts(5)).toEqual({ total: 4, pending: 2, synced: 1, failed: 2, deadLetter: 1 });
    expect(await resetFailedAttempts()).toBe(3);
    const rows = await rowsById();
    expect(rows["AUDIT-DEAD"]).toMatchObject({ syncAttempts: 0, lastSyncError: null });
    expect(rows["AUDIT-SENT"].syncAttempts).toBe(2);
    expect(await resetFailedAttempts()).toBe(0);
  });
});

describe("automatic sending", () => {
  function fakeTriggers() {
    const listeners: (() => void)[] = [];
    const intervals: { run: () => void; ms: number }[] = [];
    const triggers: SyncTriggers = {
      addEventListener: (_t, l) => listeners.push(l),
      removeEventListener: (_t, l) => listeners.splice(listeners.indexOf(l), 1),
      setInterval: (run, ms) => intervals.push({ run, ms }),
      clearInterval: () => intervals.splice(0),
    };
    return { triggers, listeners, intervals };
  }

  afterEach(() => vi.useRealTimers());

  it("registers one listener and one interval however often it is started", async () => {
    const { triggers, listeners, intervals } = fakeTriggers();
    const w = worker({ triggers, send: ok });
    w.startAutoSync();
    w.startAutoSync();
    expect(listeners).toHaveLength(1);
    expect(intervals).toEqual([{ run: expect.any(Function), ms: 300_000 }]);
    w.stopAutoSync();
    expect(listeners).toHaveLength(0);
  });

  it("runs at start, on return online and on the interval only while online", async () => {
    await seed(3);
    let online = false;
    const isEnabled = vi.fn(() => true);
    const send = okSender();
    const { triggers, listeners, intervals } = fakeTriggers();
    const w = worker({ triggers, send, isEnabled, isOnline: () => online });
    w.startAutoSync(1000);
    intervals[0].run();
    expect(isEnabled).not.toHaveBeenCalled();
    listeners[0]();
    await vi.waitFor(() => expect(send).toHaveBeenCalledTimes(1));
    await seed(8);
    online = true;
    intervals[0].run();
    await vi.waitFor(() => expect(send).toHaveBeenCalledTimes(2));
  });

  it.each([
    ["initial", (t: ReturnType<typeof fakeTriggers>) => void t],
    ["online", (t: ReturnType<typeof fakeTriggers>) => t.listeners[0]()],
    ["periodic", (t: ReturnType<typeof fakeTriggers>) => t.intervals[0].run()],
  ])("logs a failed %s run", async (label, fire) => {
    await seed(1);
    const t = fakeTriggers();
    const log = vi.fn();
    const failure = new Error("boom");
    const send = vi.fn().mockRejectedValue(failure);
    const w = worker({ triggers: t.triggers, send, log });
    w.startAutoSync();
    await vi.waitFor(() => expect(log).toHaveBeenCalledWith("[sync] initial flush failed:", failure));
    if (label !== "initial") {
      fire(t);
      await vi.waitFor(() => expect(log).toHaveBeenCalledWith(`[sync] ${label} flush failed:`, failure));
    }
  });
});
