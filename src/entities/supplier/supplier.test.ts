import "fake-indexeddb/auto";
import { describe, expect, it } from "vitest";
import { supplierFixture, useRealDb } from "@/test-support/master-record-fixtures";
import { realHostAvailable } from "@/test-support/real-host";
import { getSupplier, rowToSupplier, upsertSupplier } from "./api/repository";
import { parseProductCategories, qcPassRate } from "./lib/derived";
import { describeBothStores, describeSaveConventions } from "@/test-support/master-record-fixtures";
import { listSuppliers, supplierTable } from "./api/repository";

describe("supplier helpers", () => {
  it.each([
    [0, 0, null],
    [1, 3, 67],
    [0, 5, 100],
    [1, 8, 88], // 87.5 rounds half up
    [5, 3, 0],
  ])("qcPassRate(%i failed, %i orders) → %s", (failed, orders, rate) => {
    expect(qcPassRate(failed, orders)).toBe(rate);
  });

  it.each([
    [null, []],
    ["", []],
    ["sayur", []],
    ['"Beras"', []],
    ['["Beras", 3, "Telur"]', ["Beras", "Telur"]],
  ])("parseProductCategories(%j) → %j", (text, list) => {
    expect(parseProductCategories(text)).toEqual(list);
  });

  it("reads NULL rating, totals and QC failures as their defaults", () => {
    expect(rowToSupplier({ rating: null, total_orders: null, total_spend: null, qc_fail_count: null })).toMatchObject({
      rating: 5,
      totalOrders: 0,
      totalSpend: 0,
      qcFailCount: 0,
    });
  });
});

describe.skipIf(!realHostAvailable())("suppliers on the real schema", () => {
  const real = useRealDb();

  it("writes the defaults the caller leaves out and keeps the ones given", async () => {
    await upsertSupplier(supplierFixture("A"), real.sql);
    await upsertSupplier(
      supplierFixture("B", { rating: 3.5, totalOrders: 4, totalSpend: 120000, qcFailCount: 1, status: "WATCH_LIST" }),
      real.sql,
    );
    expect(
      await real.rows("SELECT id, rating, total_orders, total_spend, qc_fail_count, status FROM suppliers ORDER BY id"),
    ).toEqual([
      { id: "A", rating: 5, total_orders: 0, total_spend: 0, qc_fail_count: 0, status: "ACTIVE" },
      { id: "B", rating: 3.5, total_orders: 4, total_spend: 120000, qc_fail_count: 1, status: "WATCH_LIST" },
    ]);
    expect((await getSupplier("A", real.sql))?.isLocalUMKM).toBe(true);
  });
});

describeSaveConventions("supplier", {
  table: supplierTable,
  record: supplierFixture("SUP-1", { city: "Medan" }),
  save: upsertSupplier,
  nullable: "city",
  blankText: "contactEmail",
});

describeBothStores("supplier", (stores) => {
  it("lists by name in byte order with the same defaults", async () => {
    const list = await stores().onBoth(async (a) => {
      for (const [i, name] of ["tani", "Tani", "Nelayan", "nelayan"].entries()) {
        await upsertSupplier(supplierFixture(`P${i}`, { name, rating: i === 0 ? undefined : 4 }), a);
      }
    }, listSuppliers);
    expect(list.map((s) => [s.name, s.rating])).toEqual([
      ["Nelayan", 4],
      ["Tani", 4],
      ["nelayan", 4],
      ["tani", 5],
    ]);
  });
});
