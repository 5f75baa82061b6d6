import "fake-indexeddb/auto";
import { describe, expect, it, vi } from "vitest";
import type { Ingredient } from "@/entities/ingredient";
import { upsertIngredient } from "@/entities/ingredient";
import {
  expiryTone,
  getStock,
  upsertStock,
  type IngredientStock,
  type StockStatus,
  type StockWithRefs,
} from "@/entities/ingredient-stock";
import type { NewAuditLog } from "@/entities/audit-log";
import {
  describeBothStores,
  ingredientFixture,
  stockFixture,
} from "@/test-support/master-record-fixtures";
import { bulkDeleteLots, recallLot } from "./lib/actions";
import {
  EXPIRY_BADGE,
  canRecall,
  deriveStats,
  detailStatus,
  expiryCell,
  filterLots,
  showsDisposal,
  usageShare,
  usageTone,
} from "./lib/figures";
import {
  buildStockRecord,
  fromDateInput,
  ingredientFill,
  stockFormDefaults,
  stockFormSchema,
  takenIdMessage,
  totalCostOf,
  type StockFormValues,
} from "./lib/record";

const NOW = new Date(2026, 4, 8, 12, 0, 0); // Friday 8 May 2026 12:00 local
const HOUR = 3_600_000;
const DAY = 24 * HOUR;

function lot(id: string, patch: Partial<IngredientStock> = {}): IngredientStock {
  return {
    ...stockFixture(id, "ING-1"),
    status: "AVAILABLE",
    createdAt: NOW,
    updatedAt: NOW,
    ...patch,
  } as IngredientStock;
}

function row(id: string, patch: Partial<IngredientStock> = {}, name?: string): StockWithRefs {
  const joined: StockWithRefs = { stock: lot(id, patch) };
  if (name) joined.ingredient = { ...ingredientFixture("ING-1", { name }), createdAt: NOW, updatedAt: NOW };
  return joined;
}

describe("list figures", () => {
  it("counts active lots only, expiring in [0, 3) days, and values the remaining stock", () => {
    const rows = [
      row("A", { expiryAt: new Date(NOW.getTime() + 2.5 * DAY), remainingQuantity: 10, pricePerUnit: 35_000 }, "Ayam"),
      row("B", { expiryAt: new Date(NOW.getTime() + 0), remainingQuantity: 1, pricePerUnit: 1 }, "Bayam"),
      row("C", { expiryAt: new Date(NOW.getTime() - 12 * HOUR), remainingQuantity: 2, pricePerUnit: 1_000 }, "Cabai"),
      row("D", { expiryAt: new Date(NOW.getTime() + 3 * DAY), status: "IN_USE", remainingQuantity: 3.5, pricePerUnit: 100_000 }),
      row("E", { expiryAt: new Date(NOW.getTime() + DAY), status: "IN_USE" }),
      ...(["DEPLETED", "EXPIRED", "DISPOSED", "RECALLED"] as StockStatus[]).map((status) =>
        row(`X-${status}`, { status, expiryAt: new Date(NOW.getTime() + DAY), remainingQuantity: 99, pricePerUnit: 99_999 }),
      ),
    ];
    const stats = deriveStats(rows, NOW);
    expect(stats.active).toBe(5);
    expect(stats.expiring).toBe(3);
    expect(stats.expiringNames).toBe("Ayam, Bayam, ?");
    // 350,000 + 1 + 2,000 + 350,000 + 50 × 14,000 = 1,402,001
    expect(stats.value).toBe("1.4");
    expect(stats.valueSub).toBe("1.402.001 rupiah");
    expect(deriveStats([], NOW)).toMatchObject({ active: 0, expiring: 0, expiringNames: "Tidak ada", value: "0.0" });
  });

  it("rounds the value in millions half up with a point", () => {
    const rows = [row("A", { remainingQuantity: 1, pricePerUnit: 1_250_000 })];
    expect(deriveStats(rows, NOW).value).toBe("1.3");
    expect(deriveStats(rows, NOW).valueSub).toBe("1.250.000 rupiah");
  });

  it("searches ingredient, supplier, lot number and id, trimmed and in any case", () => {
    const rows = [
      row("STK-1", { batchNumber: "BR-20260507-001" }, "Beras Putih"),
      row("STK-2", { batchNumber: "AY-1" }, "Daging Ayam"),
      row("STK-3", { batchNumber: "AY-2", status: "RECALLED" }, "Daging Ayam"),
    ];
    rows[1].supplier = { name: "Peternakan Berkah" } as StockWithRefs["supplier"];
    const ids = (q: string) => filterLots(rows, q).map((r) => r.stock.id);
    expect(ids("")).toEqual(["STK-1", "STK-2"]);
    expect(ids("  AYAM ")).toEqual(["STK-2"]);
    expect(ids("berkah")).toEqual(["STK-2"]);
    expect(ids("br-2026")).toEqual(["STK-1"]);
    expect(ids("stk-1")).toEqual(["STK-1"]);
    expect(ids("zzz")).toEqual([]);
  });

  // The cell rounds up, the badge (expiryTone) rounds down: they differ on purpose.
  const cells: [string, number, string, string, keyof typeof EXPIRY_BADGE][] = [
    ["2.5 days ahead", 2.5 * DAY, "3h lagi", "amber", "amber"],
    ["12 hours past", -12 * HOUR, "0h lagi", "red", "red"],
    ["exactly now", 0, "0h lagi", "red", "amber"],
    ["36 hours past", -36 * HOUR, "Lewat 1h", "red", "red"],
    ["1.5 days ahead", 1.5 * DAY, "2h lagi", "red", "amber"],
    ["3 days ahead", 3 * DAY, "3h lagi", "amber", "green"],
    ["7 days ahead", 7 * DAY, "7h lagi", "amber", "green"],
    ["7.2 days ahead", 7.2 * DAY, "8h lagi", "neutral", "green"],
  ];
  it.each(cells)("expiry %s: cell %s (%s), badge %s", (_name, offset, text, tone, badge) => {
    const expiry = new Date(NOW.getTime() + offset);
    expect(expiryCell(expiry, NOW)).toEqual({ text, tone });
    expect(expiryTone(expiry, NOW)).toBe(badge);
  });
});

describe("lot detail figures", () => {
  const shares: [number, number, number, string][] = [
    [40, 10, 75, "amber"],
    [40, 8, 80, "red"],
    [40, 20.2, 50, "amber"],
    [40, 20.4, 49, "green"],
    [0, 5, 0, "green"],
    [10, 12, -20, "green"],
  ];
  it.each(shares)("initial %d, remaining %d → %d%% on %s", (initialQuantity, remainingQuantity, share, tone) => {
    expect(usageShare({ initialQuantity, remainingQuantity })).toBe(share);
    expect(usageTone(share)).toBe(tone);
  });

  it("offers recall and the disposal card by status", () => {
    const cases: [StockStatus, boolean, boolean][] = [
      ["AVAILABLE", true, false],
      ["IN_USE", true, false],
      ["DEPLETED", true, false],
      ["EXPIRED", true, true],
      ["DISPOSED", false, true],
      ["RECALLED", false, false],
    ];
    for (const [status, recall, disposal] of cases) {
      expect(canRecall(status), status).toBe(recall);
      expect(showsDisposal({ status, disposedAt: NOW }), status).toBe(disposal);
      expect(showsDisposal({ status, disposedAt: null }), status).toBe(false);
    }
    expect(detailStatus("IN_USE")).toEqual({ label: "Sedang Dipakai", tone: "blue", line: "Sebagian sudah terpakai" });
    expect(detailStatus("LOST")).toEqual({ label: "LOST", tone: "gray", line: "Ditarik dari penggunaan" });
  });
});

describe("stock form values", () => {
  function valid(patch: Partial<StockFormValues> = {}): StockFormValues {
    return { ...stockFormDefaults(undefined, NOW), batchNumber: "LOT-9", ingredientId: "ING-1", initialQuantity: "10", ...patch };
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
    ["last purchase price first", { lastPurchasePrice: 2_500, averagePricePerUnit: 2_400 }, { unit: "butir", pricePerUnit: "2500" }],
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

describe("bulk delete and recall", () => {
  it("deletes one by one, skips refusals, and audits what went", async () => {
    const appended: NewAuditLog[] = [];
    const warn = vi.fn();
    const result = await bulkDeleteLots(["A", "B", "C"], {
      remove: async (id) => {
        if (id === "B") throw new Error("FOREIGN KEY constraint failed");
      },
      append: async (row) => void appended.push(row),
      warn,
      now: () => NOW,
    });
    expect(result).toEqual({ ok: 2, total: 3, deleted: ["A", "C"] });
    expect(warn).toHaveBeenCalledWith("[bulk-delete] failed for", "B", expect.any(Error));
    expect(appended).toHaveLength(1);
    expect(appended[0]).toMatchObject({
      action: "DELETE",
      entityType: "ingredient-stock",
      entityId: null,
      notes: "2/3 batch dihapus: A, C",
      timestamp: NOW,
    });
  });

  it("writes no audit row when nothing went, and a failed audit write fails nothing", async () => {
    const append = vi.fn(async () => undefined);
    const none = await bulkDeleteLots(["A"], {
      remove: async () => Promise.reject(new Error("no")),
      append,
      warn: () => undefined,
    });
    expect(none.ok).toBe(0);
    expect(append).not.toHaveBeenCalled();

    const log = vi.fn();
    const result = await recallLot("LOT-7", "Kontaminasi", {
      recall: async () => ({ recalled: 2 }),
      append: async () => Promise.reject(new Error("disk full")),
      log,
    });
    expect(result).toEqual({ recalled: 2 });
    expect(log).toHaveBeenCalledWith(expect.stringContaining("[audit]"), expect.any(Error));
  });

  it("audits a recall with the lot number and the count", async () => {
    const appended: NewAuditLog[] = [];
    await recallLot("LOT-7", "Kontaminasi", {
      recall: async () => ({ recalled: 3 }),
      append: async (row) => void appended.push(row),
    });
    expect(appended[0]).toMatchObject({
      action: "UPDATE",
      entityType: "ingredient-stock",
      entityId: "LOT-7",
      notes: "Kontaminasi · 3 lot",
    });
  });

  it("writes nothing when the recall itself fails", async () => {
    const append = vi.fn(async () => undefined);
    await expect(
      recallLot("LOT-7", "x", { recall: async () => Promise.reject(new Error("database is locked")), append }),
    ).rejects.toThrow("database is locked");
    expect(append).not.toHaveBeenCalled();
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
