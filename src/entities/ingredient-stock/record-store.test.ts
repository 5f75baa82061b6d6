import "fake-indexeddb/auto";
import { expect, it } from "vitest";
import { upsertIngredient } from "@/entities/ingredient";
import type { DbAdapter } from "@/shared/db";
import { recordStore, type Where } from "@/shared/lib/record-store";
import { describeBothStores, ingredientFixture, stockFixture } from "@/test-support/master-record-fixtures";
import { stockKind, upsertStock } from "./api/repository";
import type { IngredientStock } from "./model/types";

const day = (d: number) => new Date(2026, 4, d);

async function seed(a: DbAdapter) {
  await upsertIngredient(ingredientFixture("I1"), a);
  await upsertIngredient(ingredientFixture("I2"), a);
  const lots: [string, string, number, string | null, boolean, string][] = [
    ["L1", "I1", 1, "Gudang A", true, "AVAILABLE"],
    ["L2", "I1", 2, null, false, "IN_USE"],
    ["L3", "I2", 3, "Gudang B", true, "DISPOSED"],
    ["L4", "I2", 4, "Gudang A", false, "AVAILABLE"],
    ["L5", "I1", 5, null, true, "RECALLED"],
  ];
  for (const [id, ingredientId, d, storageLocation, qualityCheckPassed, status] of lots) {
    await upsertStock(
      stockFixture(id, ingredientId, {
        receivedAt: day(d),
        storageLocation,
        qualityCheckPassed,
        status: status as never,
      }),
      a,
    );
  }
}

const ids = (list: IngredientStock[]) => list.map((l) => l.id);

describeBothStores("record store", (stores) => {
  const WHERE: [string, Where<IngredientStock>, string[]][] = [
    ["equal text", { ingredientId: "I2" }, ["L4", "L3"]],
    ["equal flag", { qualityCheckPassed: false }, ["L4", "L2"]],
    ["null", { storageLocation: null }, ["L5", "L2"]],
    ["in", { status: { in: ["IN_USE", "DISPOSED"] } }, ["L3", "L2"]],
    ["not in", { status: { notIn: ["RECALLED", "DISPOSED"] } }, ["L4", "L2", "L1"]],
    ["range on a date", { receivedAt: { gte: day(2), lt: day(4) } }, ["L3", "L2"]],
    ["conditions together", { ingredientId: "I1", receivedAt: { gt: day(1) }, storageLocation: null }, ["L5", "L2"]],
    ["an empty list", { id: { in: [] } }, []],
  ];

  it.each(WHERE)("lists and counts by %s alike", async (_name, where, expected) => {
    const list = await stores().onBoth(seed, (a) => recordStore(a).list(stockKind, { where }));
    expect(ids(list)).toEqual(expected);
    await stores().onBoth(
      async () => {},
      (a) => recordStore(a).count(stockKind, where),
    );
  });

  it("orders and limits as asked", async () => {
    const list = await stores().onBoth(seed, (a) =>
      recordStore(a).list(stockKind, {
        order: [
          ["storageLocation", "asc"],
          ["receivedAt", "desc"],
        ],
        limit: 3,
      }),
    );
    expect(ids(list)).toEqual(["L5", "L2", "L4"]);
  });

  it("patches and removes by filter alike, telling how many", async () => {
    const changed = await stores().onBoth(seed, async (a) => {
      const store = recordStore(a);
      const patched = await store.patch(
        stockKind,
        { ingredientId: "I1", status: { notIn: ["RECALLED"] } },
        {
          status: "EXPIRED",
          disposedAt: new Date(2026, 4, 9, 10, 0, 0, 700),
          storageLocation: "",
        },
      );
      const removed = await store.remove(stockKind, { status: "DISPOSED" });
      const missing = await store.remove(stockKind, "L-404");
      return { patched, removed, missing, rows: await store.list(stockKind) };
    });
    expect([changed.patched, changed.removed, changed.missing]).toEqual([2, 1, 0]);
    expect(changed.rows.find((l) => l.id === "L1")).toMatchObject({
      status: "EXPIRED",
      disposedAt: new Date(2026, 4, 9, 10, 0, 0),
      storageLocation: null,
    });
  });
});
