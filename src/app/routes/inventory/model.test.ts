import { describe, expect, it } from "vitest";
import { expiryTone, type IngredientStock, type StockStatus, type StockWithRefs } from "@/entities/ingredient-stock";
import { ingredientFixture, stockFixture } from "@/test-support/master-record-fixtures";
import { EXPIRY_BADGE, deriveStats, expiryCell, filterLots } from "./model";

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
      row("D", {
        expiryAt: new Date(NOW.getTime() + 3 * DAY),
        status: "IN_USE",
        remainingQuantity: 3.5,
        pricePerUnit: 100_000,
      }),
      row("E", { expiryAt: new Date(NOW.getTime() + DAY), status: "IN_USE" }),
      ...(["DEPLETED", "EXPIRED", "DISPOSED", "RECALLED"] as StockStatus[]).map((status) =>
        row(`X-${status}`, {
          status,
          expiryAt: new Date(NOW.getTime() + DAY),
          remainingQuantity: 99,
          pricePerUnit: 99_999,
        }),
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
