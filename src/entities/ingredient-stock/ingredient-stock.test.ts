import "fake-indexeddb/auto";
import { describe, expect, it, vi } from "vitest";
import { upsertIngredient } from "@/entities/ingredient";
import { upsertSupplier } from "@/entities/supplier";
import type { DbAdapter, SqlValue } from "@/shared/db";
import { ingredientFixture, stockFixture, supplierFixture, useRealDb } from "@/test-support/master-record-fixtures";
import { realHostAvailable } from "@/test-support/real-host";
import { listStocks, listStocksWithRefs, recallStockByBatchNumber, upsertStock } from "./api/repository";
import { daysUntilExpiry, expiryTone } from "./lib/expiry";
import type { StockStatus } from "./model/types";
import { describeBothStores, describeSaveConventions } from "@/test-support/master-record-fixtures";
import { stockTable } from "./api/repository";

describe.skipIf(!realHostAvailable())("stock lots on the real schema", () => {
  const real = useRealDb(async (sql) => {
    await upsertIngredient(ingredientFixture("ING-1"), sql);
  });

  const lots: [string, string, StockStatus][] = [
    ["L1", "LOT-7", "AVAILABLE"],
    ["L2", "LOT-7", "IN_USE"],
    ["L3", "LOT-7", "DEPLETED"],
    ["L4", "LOT-7", "EXPIRED"],
    ["L5", "LOT-7", "DISPOSED"],
    ["L6", "LOT-7", "RECALLED"],
    ["L7", "lot-7", "AVAILABLE"],
    ["L8", "LOT-7 ", "AVAILABLE"],
  ];

  it("recalls every lot with exactly that number except recalled and disposed ones", async () => {
    const earlier = new Date(2026, 3, 1);
    for (const [id, batchNumber, status] of lots) {
      const done = status === "DISPOSED" || status === "RECALLED";
      await upsertStock(
        stockFixture(id, "ING-1", {
          batchNumber,
          status,
          disposedAt: done ? earlier : null,
          disposalReason: done ? "lama" : null,
        }),
        real.sql,
      );
    }
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 4, 12, 10, 0, 0, 900));
    try {
      expect(await recallStockByBatchNumber("LOT-7", "Kontaminasi", real.sql)).toEqual({ recalled: 4 });
      expect(await recallStockByBatchNumber("LOT-7", "Kontaminasi", real.sql)).toEqual({ recalled: 0 });
    } finally {
      vi.useRealTimers();
    }
    const at = Math.floor(new Date(2026, 4, 12, 10).getTime() / 1000);
    const rows = await real.rows(
      "SELECT id, status, disposed_at, disposal_reason, updated_at = disposed_at AS same FROM ingredient_stocks ORDER BY id",
    );
    const recalled = { status: "RECALLED", disposed_at: at, disposal_reason: "Kontaminasi", same: 1 };
    const kept = (status: string) => ({
      status,
      disposed_at: Math.floor(earlier.getTime() / 1000),
      disposal_reason: "lama",
      same: 0,
    });
    expect(rows.map(({ id, ...rest }) => [id, rest])).toEqual([
      ["L1", recalled],
      ["L2", recalled],
      ["L3", recalled],
      ["L4", recalled],
      ["L5", kept("DISPOSED")],
      ["L6", kept("RECALLED")],
      ["L7", { status: "AVAILABLE", disposed_at: null, disposal_reason: null, same: null }],
      ["L8", { status: "AVAILABLE", disposed_at: null, disposal_reason: null, same: null }],
    ]);
  });

  it("reads a stored 0 in disposed_at as none and lists newest receipt first", async () => {
    await upsertStock(stockFixture("OLD", "ING-1", { receivedAt: new Date(2026, 0, 1) }), real.sql);
    await upsertStock(stockFixture("NEW", "ING-1", { receivedAt: new Date(2026, 4, 1) }), real.sql);
    await real.run("UPDATE ingredient_stocks SET disposed_at = 0");
    const list = await listStocks(real.sql);
    expect(list.map((l) => [l.id, l.disposedAt])).toEqual([
      ["NEW", null],
      ["OLD", null],
    ]);
  });

  it("joins each lot with its ingredient and supplier", async () => {
    await upsertSupplier(supplierFixture("SUP-1"), real.sql);
    await upsertStock(stockFixture("A", "ING-1", { supplierId: "SUP-1" }), real.sql);
    await upsertStock(stockFixture("B", "ING-1"), real.sql);
    const joined = await listStocksWithRefs(real.sql);
    expect(joined.map((j) => [j.stock.id, j.ingredient?.name, j.supplier?.name])).toEqual([
      ["A", "Bahan ING-1", "Supplier SUP-1"],
      ["B", "Bahan ING-1", undefined],
    ]);
    expect(joined[1]).not.toHaveProperty("supplier");
  });
});

describe("joined lots", () => {
  const lot = (id: string, ingredient: string, supplier: string | null) => ({
    id,
    ingredient_id: ingredient,
    supplier_id: supplier,
    received_at: 1,
    expiry_at: 2,
    status: "AVAILABLE",
  });

  // Each reference read answers for every id in its IN list.
  function adapter(lookup: (table: string, id: SqlValue) => unknown[]): DbAdapter {
    return {
      platform: "desktop-sqlite",
      init: async () => {},
      close: async () => {},
      execute: async () => ({ rowsAffected: 0 }),
      select: async <T>(sql: string, params: readonly SqlValue[] = []) => {
        if (sql.startsWith("SELECT * FROM ingredient_stocks")) {
          return [lot("A", "ING-404", "SUP-404"), lot("B", "ING-1", "SUP-BAD")] as T[];
        }
        return params.flatMap((id) => lookup(sql.split(" ")[3], id)) as T[];
      },
    };
  }

  it("leaves a missing reference out and fails as a whole when a lookup fails", async () => {
    const found = (table: string, id: SqlValue) => (String(id).endsWith("404") ? [] : [{ id, name: `${table}:${id}` }]);
    const ok = await listStocksWithRefs(adapter((t, id) => (id === "SUP-BAD" ? [] : found(t, id))));
    expect(ok.map((j) => [j.stock.id, j.ingredient?.name, j.supplier?.name])).toEqual([
      ["A", undefined, undefined],
      ["B", "ingredients:ING-1", undefined],
    ]);
    expect(ok[0]).toEqual({ stock: expect.objectContaining({ id: "A" }) });
    const failing = adapter((t, id) => {
      if (id === "SUP-BAD") throw new Error("database is locked");
      return found(t, id);
    });
    await expect(listStocksWithRefs(failing)).rejects.toThrow("database is locked");
  });
});

describe("expiry", () => {
  const now = new Date(2026, 4, 12, 10, 0);
  const hours = (h: number) => new Date(now.getTime() + h * 3_600_000);

  it.each([
    [hours(36), 1, "amber"],
    [hours(-1), -1, "red"],
    [hours(0), 0, "amber"],
    [hours(71.9), 2, "amber"],
    [hours(72), 3, "green"],
    [hours(-24), -1, "red"],
    [hours(-24.1), -2, "red"],
  ])("%s → %i days, %s", (expiry, days, tone) => {
    expect(daysUntilExpiry(expiry, now)).toBe(days);
    expect(expiryTone(expiry, now)).toBe(tone);
  });
});

describeSaveConventions("stock lot", {
  table: stockTable,
  record: stockFixture("STK-1", "ING-1", { disposedAt: new Date(2026, 4, 2), qualityCheckPassed: false }),
  save: upsertStock,
  before: (a) => upsertIngredient(ingredientFixture("ING-1"), a),
  nullable: "disposedAt",
  blankText: "storageLocation",
});

describeBothStores("stock lot", (stores) => {
  it("lists lots newest first with their references, and recalls alike", async () => {
    const lots = await stores().onBoth(async (a) => {
      await upsertSupplier(supplierFixture("SUP-1"), a);
      await upsertIngredient(ingredientFixture("I1"), a);
      await upsertStock(stockFixture("L1", "I1", { receivedAt: new Date(2026, 4, 2), supplierId: "SUP-1" }), a);
      await upsertStock(stockFixture("L2", "I1", { receivedAt: new Date(2026, 4, 9), status: "DISPOSED" }), a);
      await upsertStock(stockFixture("L3", "I1", { receivedAt: new Date(2026, 4, 5), batchNumber: "lot-1" }), a);
    }, listStocksWithRefs);
    expect(lots.map((l) => [l.stock.id, l.ingredient?.id, l.supplier?.id])).toEqual([
      ["L2", "I1", undefined],
      ["L3", "I1", undefined],
      ["L1", "I1", "SUP-1"],
    ]);
    vi.setSystemTime(new Date(2026, 4, 13, 9, 30, 0, 250));
    const recall = async (a: DbAdapter) => [
      await recallStockByBatchNumber("LOT-1", "Kontaminasi", a),
      await recallStockByBatchNumber("LOT-1", "Kontaminasi", a),
    ];
    expect(await recall(stores().browser)).toEqual(await recall(stores().real.sql));
    expect(await listStocks(stores().browser)).toEqual(await listStocks(stores().real.sql));
  });
});
