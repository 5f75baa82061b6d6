import { describe, expect, it, vi } from "vitest";
import { createMockBackend } from "./mock-backend";
import { createSyncSwitch } from "./switch";

const entries = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `A${i}` }));
const NOW = new Date(2026, 4, 12, 9, 0, 0);

/** A random source that gives the listed draws in order. */
function draws(...values: number[]) {
  return vi.fn(() => {
    const v = values.shift();
    if (v === undefined) throw new Error("unexpected draw");
    return v;
  });
}

describe("simulated server", () => {
  it("answers an empty list at once", async () => {
    const sleep = vi.fn(async () => {});
    const server = createMockBackend({ random: draws(), sleep, now: () => NOW });
    expect(await server.syncBatchToBackend([])).toEqual({ ok: true, syncedAt: NOW });
    expect(sleep).not.toHaveBeenCalled();
  });

  it.each([
    ["waits 200 ms at the lowest draw", 5, [0, 0.5, 0.5], 200, { ok: true, syncedAt: NOW }],
    ["waits up to 800 ms", 5, [0.999, 0.5, 0.5], 799.4, { ok: true, syncedAt: NOW }],
    ["fails one call in ten", 5, [0.5, 0.0999, 0], 500, { ok: false, error: "Network timeout" }],
    ["picks the last failure text", 1, [0.5, 0.05, 0.99], 500, { ok: false, error: "Connection refused" }],
    ["picks the second failure text", 1, [0.5, 0, 0.25], 500, { ok: false, error: "HTTP 503 Service Unavailable" }],
    [
      "rejects the first row",
      4,
      [0.5, 0.1, 0.04, 0.2],
      500,
      { ok: false, error: "Partial failure: 1 entries rejected by validator", failedIds: ["A0"] },
    ],
    [
      "rejects the first two rows",
      5,
      [0.5, 0.1, 0.01, 0.5],
      500,
      { ok: false, error: "Partial failure: 2 entries rejected by validator", failedIds: ["A0", "A1"] },
    ],
    ["never rejects part of three rows", 3, [0.5, 0.1], 500, { ok: true, syncedAt: NOW }],
    ["passes at the partial threshold", 5, [0.5, 0.1, 0.05], 500, { ok: true, syncedAt: NOW }],
  ])("%s", async (_name, n, values, delay, answer) => {
    const sleep = vi.fn(async (_ms: number) => {});
    const random = draws(...values);
    const server = createMockBackend({ random, sleep, now: () => NOW });
    expect(await server.syncBatchToBackend(entries(n))).toEqual(answer);
    expect(sleep.mock.calls[0][0]).toBeCloseTo(delay, 6);
    expect(random).toHaveBeenCalledTimes(values.length);
  });
});

describe("sync switch", () => {
  function memoryStorage(initial?: string) {
    const data = new Map<string, string>();
    if (initial !== undefined) data.set("sorvel.sync.enabled", initial);
    return {
      data,
      getItem: (k: string) => data.get(k) ?? null,
      setItem: (k: string, v: string) => void data.set(k, v),
    };
  }

  it.each([
    [undefined, true],
    ["1", true],
    ["0", false],
    ["false", true],
    ["", true],
  ])("stored %j reads as %s", (stored, on) => {
    expect(createSyncSwitch(memoryStorage(stored)).isSyncEnabled()).toBe(on);
  });

  it("stores 1 and 0 and is read only once", () => {
    const storage = memoryStorage("0");
    const sw = createSyncSwitch(storage);
    sw.setSyncEnabled(true);
    expect(storage.data.get("sorvel.sync.enabled")).toBe("1");
    storage.data.set("sorvel.sync.enabled", "0");
    expect(sw.isSyncEnabled()).toBe(true);
    sw.setSyncEnabled(false);
    expect(storage.data.get("sorvel.sync.enabled")).toBe("0");
    expect(sw.isSyncEnabled()).toBe(false);
  });

  it("keeps working when storage refuses", () => {
    const broken = {
      getItem: () => {
        throw new Error("SecurityError");
      },
      setItem: () => {
        throw new Error("QuotaExceededError");
      },
    };
    const sw = createSyncSwitch(broken);
    expect(sw.isSyncEnabled()).toBe(true);
    expect(() => sw.setSyncEnabled(false)).not.toThrow();
    expect(sw.isSyncEnabled()).toBe(false);
  });
});
