import "fake-indexeddb/auto";
import { expect, it } from "vitest";
import { getIngredient, upsertIngredient } from "@/entities/ingredient";
import { bulkUpsertSchools, deleteSchool, listSchools, upsertSchool } from "@/entities/sekolah";
import { getSupplier, upsertSupplier } from "@/entities/supplier";
import type { DbAdapter } from "@/shared/db";
import {
  countingAdapter,
  describeBothStores,
  ingredientFixture,
  schoolFixture,
  stockFixture,
  supplierFixture,
} from "@/test-support/master-record-fixtures";
import { bulkUpsertStocks, listStocks, listStocksWithRefs } from "./api/repository";
import type { StockWithRefs } from "./model/types";

const LOTS = 1_200;
const INGREDIENTS = ["I1", "I2", "I3"];

/** The join as one lookup per row gave it: the reference, or the field left out. */
async function joinedRowByRow(adapter: DbAdapter): Promise<StockWithRefs[]> {
  const out: StockWithRefs[] = [];
  for (const stock of await listStocks(adapter)) {
    const joined: StockWithRefs = { stock };
    const ingredient = await getIngredient(stock.ingredientId, adapter);
    if (ingredient) joined.ingredient = ingredient;
    const supplier = stock.supplierId ? await getSupplier(stock.supplierId, adapter) : null;
    if (supplier) joined.supplier = supplier;
    out.push(joined);
  }
  return out;
}

describeBothStores("lists and writes at volume", (stores) => {
  it("joins 1,200 lots to 3 ingredients in a handful of host calls, as the row-by-row join did", async () => {
    const lots = Array.from({ length: LOTS }, (_, i) =>
      stockFixture(`L${String(i).padStart(4, "0")}`, INGREDIENTS[i % 3], {
        receivedAt: new Date(2026, 4, 1, 0, i),
        supplierId: i % 2 === 0 ? "SUP-1" : null,
      }),
    );
    const joined = await stores().onBoth(async (a) => {
      await upsertSupplier(supplierFixture("SUP-1"), a);
      for (const id of INGREDIENTS) await upsertIngredient(ingredientFixture(id), a);
      await bulkUpsertStocks(lots, a);
    }, listStocksWithRefs);
    expect(joined).toHaveLength(LOTS);
    // Written as a group, the lots keep the storage classes of single upserts.
    expect(
      await stores().real.rows(
        "SELECT DISTINCT typeof(received_at) AS t1, typeof(quality_check_passed) AS t2, " +
          "typeof(price_per_unit) AS t3, typeof(supplier_id) AS t4, typeof(batch_number) AS t5 FROM ingredient_stocks",
      ),
    ).toEqual([
      { t1: "integer", t2: "integer", t3: "real", t4: "text", t5: "text" },
      { t1: "integer", t2: "integer", t3: "real", t4: "null", t5: "text" },
    ]);
    expect(joined).toEqual(await joinedRowByRow(stores().real.sql));

    const { adapter, calls } = countingAdapter(stores().real.host);
    expect(await listStocksWithRefs(adapter)).toEqual(joined);
    // The load, the lots, the ingredients and the suppliers.
    expect(calls.filter((c) => c !== "plugin:sql|load").length).toBeLessThanOrEqual(3);
  }, 120_000);

  it("writes 1,200 schools in a few host calls", async () => {
    const { adapter, calls } = countingAdapter(stores().real.host);
    const rows = Array.from({ length: LOTS }, (_, i) => schoolFixture(`SCH-${i}`));
    await bulkUpsertSchools(rows, adapter);
    expect(calls.filter((c) => c === "plugin:sql|execute").length).toBeLessThanOrEqual(3);
    expect(await listSchools(stores().real.sql)).toHaveLength(LOTS);
  }, 120_000);

  it("stops a 1,200-row write at a refused 700th row, and a second attempt writes all once", async () => {
    const rows = Array.from({ length: LOTS }, (_, i) =>
      schoolFixture(`SCH-${String(i + 1).padStart(4, "0")}`, { npsn: `NPSN-${i + 1}` }),
    );
    // The 700th row takes a registry number that another school holds already.
    rows[699] = { ...rows[699], npsn: "TAKEN" };
    const ids = (a: DbAdapter) => listSchools(a).then((list) => list.map((s) => s.id));

    const first = await stores().onBoth(async (a) => {
      await upsertSchool(schoolFixture("HOLDER", { npsn: "TAKEN" }), a);
      await expect(bulkUpsertSchools(rows, a)).rejects.toThrow("UNIQUE constraint failed: schools.npsn");
    }, ids);
    expect(first.filter((id) => id !== "HOLDER")).toEqual(rows.slice(0, 699).map((r) => r.id));

    const second = await stores().onBoth(async (a) => {
      await deleteSchool("HOLDER", a);
      await bulkUpsertSchools(rows, a);
    }, ids);
    expect(second).toEqual(rows.map((r) => r.id));
  }, 120_000);

  it("lets a later row of one write update an earlier one with the same id, as separate upserts do", async () => {
    const rows = [
      schoolFixture("SCH-A", { name: "Pertama" }),
      schoolFixture("SCH-B"),
      schoolFixture("SCH-A", { name: "Kedua" }),
    ];
    const list = await stores().onBoth((a) => bulkUpsertSchools(rows, a), listSchools);
    expect(list.map((s) => [s.id, s.name])).toEqual([
      ["SCH-A", "Kedua"],
      ["SCH-B", "Sekolah SCH-B"],
    ]);
  });
});
