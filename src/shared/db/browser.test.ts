import "fake-indexeddb/auto";
import { describe, expect, it } from "vitest";
import { createBrowserAdapter } from "./browser-adapter";
import { BROWSER_DB_VERSION, BROWSER_STORES, createBrowserStore } from "./browser-store";
import { detectHost, toError } from "./host";

describe("browser store", () => {
  it("opens as 'sorvel' version 14 with every store and index", async () => {
    const store = createBrowserStore("sorvel-test-open");
    const adapter = createBrowserAdapter(
      async () => store,
      () => store,
    );
    await adapter.init();
    expect(store.verno).toBe(BROWSER_DB_VERSION);
    const tables = Object.fromEntries(store.tables.map((t) => [t.name, t.schema]));
    expect(Object.keys(tables).sort()).toEqual(Object.keys(BROWSER_STORES).sort());
    expect(Object.keys(tables)).toHaveLength(22);
    expect(tables.appSettings.primKey.keyPath).toBe("key");
    expect(tables.schools.primKey.keyPath).toBe("id");
    const indexNames = (name: string) => tables[name].indexes.map((i) => i.name).sort();
    expect(indexNames("ingredientStocks")).toEqual(
      ["[ingredientId+status]", "batchNumber", "expiryAt", "ingredientId", "receivedAt", "status", "supplierId"].sort(),
    );
    expect(indexNames("recipeIngredients")).toContain("[recipeId+order]");
    expect(indexNames("auditLogs")).toEqual(
      ["action", "entityId", "entityType", "syncedAt", "timestamp", "userId"].sort(),
    );
    // Flags are never indexed.
    for (const t of Object.values(tables)) {
      for (const i of t.indexes) expect(i.name).not.toMatch(/^(is[A-Z]|meets)/);
    }
    await adapter.close();
    store.close();
  });

  it("refuses raw SQL at once", async () => {
    const store = createBrowserStore("sorvel-test-sql");
    const adapter = createBrowserAdapter(
      async () => store,
      () => store,
    );
    expect(adapter.platform).toBe("browser-indexeddb");
    await expect(adapter.execute("DELETE FROM schools")).rejects.toThrow(/Raw SQL tidak didukung/);
    await expect(adapter.select("SELECT 1")).rejects.toThrow(/browserStore/);
  });
});

describe("host detection and refusals", () => {
  it.each([
    [{ __SORVEL_HOST__: { invoke: async () => null, convertFileSrc: (p: string) => p } }, "", true],
    [{ __SORVEL_HOST_NAMESPACE__: {} }, "", true],
    [{ __SORVEL_IS_HOST__: true }, "", true],
    [{}, "Mozilla/5.0 SorvelHost/0.1", true],
    [{}, "Mozilla/5.0 Chrome/140", false],
    [undefined, "", false],
  ])("detectHost(%o, %s) → %s", (win, ua, expected) => {
    expect(detectHost(win, ua)).toBe(expected);
  });

  it.each([
    ["plain text", "no such table: x", "no such table: x"],
    ["Error", new Error("boom"), "boom"],
    ["object with message", { message: "m" }, "m"],
    ["null", null, "unknown"],
  ])("toError keeps the text of a %s", (_label, reason, message) => {
    const e = toError(reason);
    expect(e).toBeInstanceOf(Error);
    expect(e.message).toBe(message);
  });
});
