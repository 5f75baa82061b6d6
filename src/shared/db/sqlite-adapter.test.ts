import { describe, expect, it, vi } from "vitest";
import type { HostBridge } from "./host";
import { createSqliteAdapter, DATABASE_URL } from "./sqlite-adapter";

type Handler = (args: Record<string, unknown>) => unknown;

/** A host that answers like the real bridge: values resolve, refusals reject with plain text. */
function fakeHost(handlers: Record<string, Handler>) {
  const calls: { cmd: string; args: Record<string, unknown> }[] = [];
  const bridge: HostBridge = {
    convertFileSrc: (p) => p,
    invoke: vi.fn(async (cmd: string, args?: unknown) => {
      calls.push({ cmd, args: args as Record<string, unknown> });
      const handler = handlers[cmd];
      if (!handler) throw `command ${cmd} not allowed`;
      return handler(args as Record<string, unknown>);
    }),
  };
  return { bridge, calls, count: (cmd: string) => calls.filter((c) => c.cmd === cmd).length };
}

describe("shared open", () => {
  it("sends one load for concurrent first calls and reuses the handle", async () => {
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    const host = fakeHost({
      "plugin:sql|load": async () => {
        await gate;
        return DATABASE_URL;
      },
      "plugin:sql|select": () => [{ n: 1 }],
    });
    const db = createSqliteAdapter(() => host.bridge);
    const all = Promise.all([db.init(), db.select("SELECT 1 AS n"), db.select("SELECT 1 AS n")]);
    release();
    await all;
    await db.execute("DELETE FROM x").catch(() => undefined);
    expect(host.count("plugin:sql|load")).toBe(1);
    expect(host.calls[0].args).toEqual({ db: "sqlite:sorvel.db" });
  });

  it("holds nothing after a failed load and retries on the next call", async () => {
    let fail = true;
    const host = fakeHost({
      "plugin:sql|load": () => {
        if (fail) throw "migration 3 failed: table `budgets` already exists";
        return DATABASE_URL;
      },
      "plugin:sql|execute": () => [2, 7],
    });
    const db = createSqliteAdapter(() => host.bridge);
    const error = await db.init().catch((e: unknown) => e);
    expect(error).toBeInstanceOf(Error);
    const message = (error as Error).message;
    expect(message).toContain(" gagal load sqlite:sorvel.db — migration 3 failed: table `budgets` already exists. ");
    expect(host.count("plugin:sql|execute")).toBe(0);

    fail = false;
    await expect(db.execute("UPDATE t SET a = $1", [1])).resolves.toEqual({ rowsAffected: 2 });
    expect(host.count("plugin:sql|load")).toBe(2);
  });

  it('names the host text "unknown" when the refusal carries none', async () => {
    const host = fakeHost({
      "plugin:sql|load": () => {
        throw "";
      },
    });
    const db = createSqliteAdapter(() => host.bridge);
    await expect(db.init()).rejects.toThrow(/ gagal load sqlite:sorvel\.db — unknown\. /);
  });
});

describe("statements", () => {
  it("sends execute/select with the db, query and values, and drops lastInsertId", async () => {
    const host = fakeHost({
      "plugin:sql|load": () => DATABASE_URL,
      "plugin:sql|execute": () => [1, 42],
      "plugin:sql|select": () => [{ id: "a" }],
    });
    const db = createSqliteAdapter(() => host.bridge);
    expect(await db.execute("INSERT INTO t VALUES ($1)", ["a"])).toEqual({ rowsAffected: 1 });
    expect(await db.select("SELECT * FROM t")).toEqual([{ id: "a" }]);
    expect(host.calls.slice(1)).toEqual([
      { cmd: "plugin:sql|execute", args: { db: DATABASE_URL, query: "INSERT INTO t VALUES ($1)", values: ["a"] } },
      { cmd: "plugin:sql|select", args: { db: DATABASE_URL, query: "SELECT * FROM t", values: [] } },
    ]);
  });

  it.each([
    ["plugin:sql|execute", (db: ReturnType<typeof createSqliteAdapter>) => db.execute("INSERT")],
    ["plugin:sql|select", (db: ReturnType<typeof createSqliteAdapter>) => db.select("SELECT")],
  ])("turns a refusal of %s into an Error with the host's text", async (cmd, run) => {
    const text = "error returned from database: (code: 2067) UNIQUE constraint failed: schools.npsn";
    const host = fakeHost({
      "plugin:sql|load": () => DATABASE_URL,
      [cmd]: () => {
        throw text;
      },
    });
    const error = await run(createSqliteAdapter(() => host.bridge)).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(Error);
    expect((error as Error).message).toBe(text);
  });

  it("closes only when open, without naming a database", async () => {
    const host = fakeHost({ "plugin:sql|load": () => DATABASE_URL, "plugin:sql|close": () => true });
    const db = createSqliteAdapter(() => host.bridge);
    await db.close();
    expect(host.count("plugin:sql|close")).toBe(0);
    await db.init();
    await db.close();
    expect(host.calls.at(-1)).toEqual({ cmd: "plugin:sql|close", args: {} });
  });
});
