import "fake-indexeddb/auto";
import { describe, expect, it, vi } from "vitest";
import type { Ingredient } from "@/entities/ingredient";
import { upsertIngredient } from "@/entities/ingredient";
import { getStock, upsertStock, type IngredientStock } from "@/entities/ingredient-stock";
import { describeBothStores, ingredientFixture, stockFixture } from "@/test-support/master-record-fixtures";
import {
  buildStockRecord,
  fromDateInput,
  ingredientFill,
  stockFormDefaults,
  stockFormSchema,
  takenIdMessage,
  totalCostOf,
  type StockFormValues,
} from "./model";

const NOW = new Date(2026, 4, 8, 12, 0, 0); // Friday 8 May 2026 12:00 local

function lot(id: string, patch: Partial<IngredientStock> = {}): IngredientStock {
  return {
    ...stockFixture(id, "ING-1"),
    status: "AVAILABLE",
    createdAt: NOW,
    updatedAt: NOW,
    ...patch,
  } as IngredientStock;
}

describe("stock form values", () => {
  function valid(patch: Partial<StockFormValues> = {}): StockFormValues {
    return {
      ...stockFormDefaults(undefined, NOW),
      batchNumber: "LOT-9",
      ingredientId: "ING-1",
      initialQuantity: "10",
      ...patch,
    };
  }
  const messages = (values: StockFormValues) => {
    const result = stockFormSchema.safeParse(values);
    return result.success ? {} : Object.fromEntries(result.error.issues.map((i) => [i.path[0], i.message]));
  };

  it("starts a new lot today and a week ahead, as local dates even before 07:00", () => {
    const early = new Date(2026, 4, 8, 6, 0, 0); // 23:00 UTC the day before
    const values = stockFormDefaults(undefined, early);
    expect(values).toMatchObject({
      receivedAt: "2026-05-08",
      expiryAt: "2026-05-15",
      status: "AVAILABLE",
      unit: "kg",
      paymentMethod: "TRANSFER",
      qualityCheckPassed: "true",
    });
    expect(values.id).toMatch(/^STK-20260508-060000-[0-9A-F]{4}$/);
    expect(fromDateInput(values.receivedAt).getTime()).toBe(new Date(2026, 4, 8).getTime());
  });

  it("refuses what the rules refuse with their own words", () => {
    expect(messages(valid())).toEqual({});
    expect(messages(valid({ initialQuantity: "" }))).toEqual({ initialQuantity: "Quantity > 0" });
    expect(messages(valid({ initialQuantity: "0" }))).toEqual({ initialQuantity: "Quantity > 0" });
    expect(messages(valid({ initialQuantity: "0.01", pricePerUnit: "0" }))).toEqual({});
    expect(messages(valid({ initialQuantity: "1.005" }))).toEqual({ initialQuantity: "Invalid input" });
    expect(messages(valid({ pricePerUnit: "13500.5" }))).toEqual({ pricePerUnit: "Invalid input" });
    expect(messages(valid({ pricePerUnit: "" }))).toEqual({});
    expect(messages(valid({ batchNumber: "  " }))).toEqual({ batchNumber: "No. batch wajib" });
    expect(messages(valid({ ingredientId: "" }))).toEqual({ ingredientId: "Pilih bahan" });
    expect(messages(valid({ id: "" }))).toEqual({ id: "Invalid input" });
  });

  it("computes the total from the typed texts", () => {
    expect(totalCostOf("10", "14000")).toBe(140_000);
    expect(totalCostOf("", "14000")).toBe(0);
    expect(totalCostOf("abc", "14000")).toBe(0);
  });

  it("builds a new lot with local-midnight dates, remaining = quantity and empty extras", () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 4, 8, 6, 30));
    try {
      const record = buildStockRecord(
        valid({ remainingQuantity: "3", pricePerUnit: "14000", qcNotes: "", storageLocation: "", paymentMethod: "" }),
        undefined,
        new Date(),
      );
      expect(record).toMatchObject({
        receivedAt: new Date(2026, 4, 8),
        expiryAt: new Date(2026, 4, 15),
        initialQuantity: 10,
        remainingQuantity: 10,
        totalCost: 140_000,
        supplierId: null,
        paymentMethod: null,
        paymentReference: null,
        qcNotes: null,
        storageLocation: null,
        purchaseOrderId: null,
        receivedBy: null,
        disposedAt: null,
        disposalReason: null,
        qualityCheckPassed: true,
      });
      expect(record.receivedAt.toISOString()).toBe("2026-05-07T17:00:00.000Z");
      expect(record.createdAt).toEqual(new Date(2026, 4, 8, 6, 30));
    } finally {
      vi.useRealTimers();
    }
  });

  it("carries an edited lot's hidden fields, creation time and remaining quantity", () => {
    const recalledAt = new Date(2026, 4, 2, 9);
    const stored = lot("STK-7", {
      status: "RECALLED",
      purchaseOrderId: "PO-1",
      receivedBy: "staff-rina",
      disposedAt: recalledAt,
      disposalReason: "Salmonella",
      remainingQuantity: 4,
      createdAt: new Date(2026, 3, 30),
    });
    const values = stockFormDefaults(stored, NOW);
    expect(values.receivedAt).toBe("2026-05-01");
    const record = buildStockRecord({ ...values, initialQuantity: "60" }, stored, NOW);
    expect(record).toMatchObject({
      status: "RECALLED",
      purchaseOrderId: "PO-1",
      receivedBy: "staff-rina",
      disposedAt: recalledAt,
      disposalReason: "Salmonella",
      initialQuantity: 60,
      remainingQuantity: 4,
      createdAt: new Date(2026, 3, 30),
      updatedAt: NOW,
    });
  });
});

describe("ingredient fill", () => {
  const base: Pick<Ingredient, "unit" | "lastPurchasePrice" | "averagePricePerUnit" | "shelfLifeDays"> = {
    unit: "butir",
    lastPurchasePrice: null,
    averagePricePerUnit: null,
    shelfLifeDays: null,
  };
  const cases: [string, Partial<typeof base>, object][] = [
    [
      "last purchase price first",
      { lastPurchasePrice: 2_500, averagePricePerUnit: 2_400 },
      { unit: "butir", pricePerUnit: "2500" },
    ],
    ["average without a last price", { averagePricePerUnit: 2_400 }, { unit: "butir", pricePerUnit: "2400" }],
    ["no price when it is 0", { lastPurchasePrice: 0, averagePricePerUnit: 2_400 }, { unit: "butir" }],
    ["no price when missing", {}, { unit: "butir" }],
    ["expiry from today + shelf life", { shelfLifeDays: 3 }, { unit: "butir", expiryAt: "2026-05-11" }],
    ["no expiry for a shelf life of 0", { shelfLifeDays: 0 }, { unit: "butir" }],
  ];
  it.each(cases)("%s", (_name, patch, fill) => {
    expect(ingredientFill({ ...base, ...patch }, NOW)).toEqual(fill);
  });
});

describeBothStores("taken lot ids", (stores) => {
  it("refuses an id another lot has, in the database and the browser store alike", async () => {
    const found = await stores().onBoth(
      async (adapter) => {
        await upsertIngredient(ingredientFixture("ING-1"), adapter);
        await upsertStock(stockFixture("STK-1", "ING-1", { batchNumber: "BR-77" }), adapter);
      },
      async (adapter) => [
        await takenIdMessage("STK-1", (id) => getStock(id, adapter)),
        await takenIdMessage("STK-2", (id) => getStock(id, adapter)),
        await takenIdMessage("stk-1", (id) => getStock(id, adapter)),
      ],
    );
    expect(found).toEqual(['ID "STK-1" sudah dipakai oleh stok "BR-77". Pakai ID berbeda.', null, null]);
  });
});
