import { describe, expect, it, vi } from "vitest";
import type { NewAuditLog } from "@/entities/audit-log";
import { createQueryClient } from "./query-client";

function setup() {
  const rows: NewAuditLog[] = [];
  const client = createQueryClient({ append: async (row) => void rows.push(row), userAgent: () => "UA" });
  return { client, rows };
}

describe("query client", () => {
  it("has the shared defaults", () => {
    const { client } = setup();
    const q = client.getDefaultOptions().queries!;
    const m = client.getDefaultOptions().mutations!;
    expect(q).toMatchObject({
      staleTime: 30_000,
      gcTime: 300_000,
      retry: 1,
      retryDelay: 1000,
      networkMode: "always",
      refetchOnWindowFocus: false,
      refetchOnReconnect: false,
    });
    expect(m).toMatchObject({ retry: 1, retryDelay: 1000, networkMode: "always" });
  });

  it("audits a keyed change before the change's own success handling", async () => {
    const { client, rows } = setup();
    const seen: number[] = [];
    await client
      .getMutationCache()
      .build(client, {
        mutationKey: ["recipe", "upsert-with-ingredients"],
        mutationFn: async () => "ok",
        onSuccess: () => void seen.push(rows.length),
      })
      .execute(undefined);
    expect(rows.map((r) => [r.entityType, r.action])).toEqual([["recipe", "UPDATE"]]);
    expect(seen).toEqual([1]);
  });

  it("retries a change once and audits nothing when both attempts fail", async () => {
    vi.useFakeTimers();
    try {
      const { client, rows } = setup();
      const fn = vi.fn(async () => {
        throw new Error("FOREIGN KEY constraint failed");
      });
      const run = client
        .getMutationCache()
        .build(client, { mutationKey: ["recipe", "delete"], mutationFn: fn })
        .execute(undefined)
        .catch((e: Error) => e.message);
      await vi.advanceTimersByTimeAsync(1000);
      expect(await run).toBe("FOREIGN KEY constraint failed");
      expect(fn).toHaveBeenCalledTimes(2);
      expect(rows).toEqual([]);
    } finally {
      vi.useRealTimers();
    }
  });

  it("leaves unkeyed changes out of the trail", async () => {
    const { client, rows } = setup();
    await client
      .getMutationCache()
      .build(client, { mutationFn: async () => 1 })
      .execute(undefined);
    expect(rows).toEqual([]);
  });

  it("marks every loaded trail list and the sync counters stale once the row is stored", async () => {
    let store: () => void = () => undefined;
    const client = createQueryClient({
      append: () => new Promise<void>((resolve) => (store = resolve)),
      userAgent: () => "UA",
    });
    for (const key of [["audit-log", "recent", 200], ["audit-log", "recent", 250], ["sync", "stats"], ["recipe"]]) {
      client.setQueryData(key, []);
    }
    const stale = () =>
      client
        .getQueryCache()
        .getAll()
        .filter((q) => q.isStale())
        .map((q) => q.queryKey);
    await client
      .getMutationCache()
      .build(client, { mutationKey: ["recipe", "delete"], mutationFn: async () => "ok" })
      .execute(undefined);
    // Not before the row is in the table: a list read now would miss it.
    expect(stale()).toEqual([]);
    store();
    await vi.waitFor(() =>
      expect(stale()).toEqual([
        ["audit-log", "recent", 200],
        ["audit-log", "recent", 250],
        ["sync", "stats"],
      ]),
    );
  });

  it("marks nothing stale when the row could not be stored", async () => {
    const client = createQueryClient({
      append: async () => Promise.reject(new Error("disk full")),
      log: () => undefined,
    });
    client.setQueryData(["audit-log", "recent", 200], []);
    await client
      .getMutationCache()
      .build(client, { mutationKey: ["recipe", "delete"], mutationFn: async () => "ok" })
      .execute(undefined);
    await new Promise((r) => setTimeout(r, 0));
    expect(client.getQueryState(["audit-log", "recent", 200])?.isInvalidated).toBe(false);
  });
});
