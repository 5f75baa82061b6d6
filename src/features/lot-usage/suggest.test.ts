import { describe, expect, it } from "vitest";
import { suggestUsage, type SuggestBatch, type SuggestItem, type SuggestLot } from "./suggest";

const NOW = new Date("2026-05-08T12:00:00+07:00");
const day = (d: number) => new Date(`2026-05-${String(d).padStart(2, "0")}T10:00:00+07:00`);
const ms36 = (t: number) => t.toString(36);

const lot = (id: string, over: Partial<SuggestLot> = {}): SuggestLot => ({
  id,
  ingredientId: "RICE",
  status: "AVAILABLE",
  qualityCheckPassed: true,
  expiryAt: day(20),
  pricePerUnit: 13.5,
  ...over,
});

const batch = (over: Partial<SuggestBatch> = {}): SuggestBatch => ({
  id: "B1",
  actualPortions: 500,
  plannedPortions: 480,
  actualStartAt: null,
  ...over,
});

const rice: SuggestItem = { ingredientId: "RICE", quantity: 2000, unit: "g" };

describe("lot suggestion", () => {
  it("scales the item to the portions and prices it on the earliest-expiring lot", () => {
    const rows = suggestUsage(
      [lot("L12", { expiryAt: day(12) }), lot("L10", { expiryAt: day(10) })],
      [rice],
      20,
      batch(),
      NOW,
    );
    expect(rows).toEqual([
      {
        id: `USE-B1-RICE-${ms36(NOW.getTime())}`,
        batchId: "B1",
        stockId: "L10",
        ingredientId: "RICE",
        quantityUsed: 50_000,
        unit: "g",
        costAtUsage: 675_000,
        usedAt: NOW,
      },
    ]);
  });

  it.each([
    ["a DEPLETED lot", { status: "DEPLETED" }],
    ["a RECALLED lot", { status: "RECALLED" }],
    ["an EXPIRED-status lot", { status: "EXPIRED" }],
    ["a QC-failed lot", { qualityCheckPassed: false }],
    ["a lot of another ingredient", { ingredientId: "SALT" }],
  ] as const)("skips %s even when it expires first", (_name, over) => {
    const rows = suggestUsage(
      [lot("BAD", { expiryAt: day(8), ...over }), lot("L10", { expiryAt: day(10) })],
      [rice],
      20,
      batch(),
      NOW,
    );
    expect(rows.map((r) => r.stockId)).toEqual(["L10"]);
  });

  it("takes IN_USE lots and an AVAILABLE lot already past its expiry", () => {
    const past = lot("PAST", { expiryAt: day(1) });
    const inUse = lot("USE", { status: "IN_USE", expiryAt: day(3) });
    expect(suggestUsage([inUse, past], [rice], 20, batch(), NOW)[0].stockId).toBe("PAST");
    expect(suggestUsage([inUse], [rice], 20, batch(), NOW)[0].stockId).toBe("USE");
  });

  it("keeps the list order between lots of the same expiry", () => {
    const lots = [
      lot("NEWER", { expiryAt: day(9) }),
      lot("OLDER", { expiryAt: day(9) }),
      lot("LATE", { expiryAt: day(30) }),
    ];
    expect(suggestUsage(lots, [rice], 20, batch(), NOW)[0].stockId).toBe("NEWER");
  });

  it("does not look at what is left on the lot, and never splits", () => {
    const rows = suggestUsage(
      [lot("SMALL", { expiryAt: day(9) }), lot("BIG", { expiryAt: day(10) })],
      [rice],
      1,
      batch(),
      NOW,
    );
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ stockId: "SMALL", quantityUsed: 1_000_000 });
  });

  it.each([
    ["planned portions without an actual count", { actualPortions: null }, 20, (2000 * 480) / 20],
    ["an actual count of 0", { actualPortions: 0 }, 20, 0],
    ["a base of 0 counted as 1", {}, 0, 2000 * 500],
    ["a negative base counted as 1", {}, -5, 2000 * 500],
  ] as const)("quantity with %s", (_name, over, base, qty) => {
    const [row] = suggestUsage([lot("L")], [rice], base, batch(over), NOW);
    expect(row.quantityUsed).toBe(qty);
    expect(row.costAtUsage).toBe(qty * 13.5);
  });

  it("uses the batch's start when it has one, else the moment of building", () => {
    const started = new Date("2026-05-08T07:30:00+07:00");
    expect(suggestUsage([lot("L")], [rice], 20, batch({ actualStartAt: started }), NOW)[0].usedAt).toEqual(started);
    expect(suggestUsage([lot("L")], [rice], 20, batch(), NOW)[0].usedAt).toEqual(NOW);
  });

  it("skips items without a lot and keeps recipe order", () => {
    const items: SuggestItem[] = [
      { ingredientId: "OIL", quantity: 1, unit: "l" },
      { ingredientId: "NONE", quantity: 1, unit: "kg" },
      rice,
    ];
    const rows = suggestUsage(
      [lot("R"), lot("O", { ingredientId: "OIL", pricePerUnit: 20_000 })],
      items,
      10,
      batch(),
      NOW,
    );
    expect(rows.map((r) => [r.ingredientId, r.stockId, r.unit])).toEqual([
      ["OIL", "O", "l"],
      ["RICE", "R", "g"],
    ]);
  });

  it("gives an ingredient listed twice two rows with distinct ids", () => {
    const rows = suggestUsage([lot("L")], [rice, { ...rice, quantity: 100 }, rice], 20, batch(), NOW);
    const t = NOW.getTime();
    expect(rows.map((r) => r.id)).toEqual([
      `USE-B1-RICE-${ms36(t)}`,
      `USE-B1-RICE-${ms36(t + 1)}`,
      `USE-B1-RICE-${ms36(t + 2)}`,
    ]);
    expect(rows.map((r) => r.quantityUsed)).toEqual([50_000, 2_500, 50_000]);
  });

  it("suggests nothing without lots or items", () => {
    expect(suggestUsage([], [rice], 20, batch(), NOW)).toEqual([]);
    expect(suggestUsage([lot("L")], [], 20, batch(), NOW)).toEqual([]);
  });
});
