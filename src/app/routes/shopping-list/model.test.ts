import { afterEach, describe, expect, it, vi } from "vitest";
import type { Ingredient } from "@/entities/ingredient";
import type { IngredientStock, StockStatus } from "@/entities/ingredient-stock";
import type { RecipeWithIngredients } from "@/entities/recipe";
import type { Supplier } from "@/entities/supplier";
import { buildCsvExport } from "@/shared/lib/csv";
import {
  ingredientFixture,
  recipeItemFixture,
  stockFixture,
  supplierFixture,
} from "@/test-support/master-record-fixtures";
import { menuRow, storedRecipe } from "@/test-support/menu-fixtures";
import {
  CSV_HEADERS,
  csvFileName,
  csvRows,
  menusInPeriod,
  periodRange,
  recipeIdsOf,
  shoppingFigures,
  shoppingLines,
  type ShoppingInputs,
} from "./model";

const STAMP = new Date(2026, 0, 1);
const ingredient = (id: string, name: string, unit: string, price: number | null): Ingredient =>
  ({
    ...ingredientFixture(id, { name, unit: unit as Ingredient["unit"], averagePricePerUnit: price }),
    createdAt: STAMP,
    updatedAt: STAMP,
  }) as Ingredient;
const lot = (
  id: string,
  ingredientId: string,
  status: StockStatus,
  remaining: number,
  patch: Partial<IngredientStock> = {},
): IngredientStock =>
  ({
    ...stockFixture(id, ingredientId, { remainingQuantity: remaining }),
    status,
    createdAt: STAMP,
    updatedAt: STAMP,
    ...patch,
  }) as IngredientStock;
const supplier = (id: string, name: string, umkm: boolean, rating: number): Supplier =>
  ({
    ...supplierFixture(id, { name, isLocalUMKM: umkm }),
    rating,
    totalOrders: 0,
    totalSpend: 0,
    qcFailCount: 0,
    status: "ACTIVE",
    createdAt: STAMP,
    updatedAt: STAMP,
  }) as Supplier;
const withItems = (
  id: string,
  base: number,
  items: [ingredientId: string, quantity: number, unit: string, ingredient?: Ingredient][],
): RecipeWithIngredients => ({
  recipe: storedRecipe(id, { baseServingSize: base }),
  items: items.map(([ingredientId, quantity, unit, ing], i) => ({
    ...recipeItemFixture(id, i + 1, ingredientId, { quantity, unit }),
    order: i + 1,
    ...(ing ? { ingredient: ing } : {}),
  })),
});

const rice = ingredient("ING-RICE", "Beras", "kg", 13500);
const eggs = ingredient("ING-EGG", "Telur", "butir", 2000);

describe("shopping lines", () => {
  it("scales 2 kg per 20 portions to 2500 portions less 40 kg of stock", () => {
    const input: ShoppingInputs = {
      menus: [{ recipeId: "R-1", plannedPortions: 2500 }],
      recipes: new Map([["R-1", withItems("R-1", 20, [["ING-X", 2, "kg", ingredient("ING-X", "Ayam", "kg", 15000)]])]]),
      lots: [lot("L1", "ING-X", "AVAILABLE", 40)],
      ingredients: [ingredient("ING-X", "Ayam", "kg", 15000)],
      suppliers: [],
    };
    const [line] = shoppingLines(input);
    expect(line).toMatchObject({ needed: 250, available: 40, gap: 210, estCost: 3150000 });
    expect(line.suggestedSupplier).toBeUndefined();
    expect(csvRows([line])[0]).toEqual(["Ayam", "250.00", "kg", "40.00", "210.00", "3150000", "—", "Tidak"]);
  });

  const suppliers = [
    supplier("S-BIG", "PT Besar", false, 5),
    supplier("S-LOW", "Tani Rendah", true, 3.5),
    supplier("S-TOP", "Koperasi, Sejahtera", true, 4.2),
  ];
  const input: ShoppingInputs = {
    menus: [
      { recipeId: "R-P", plannedPortions: 500 },
      { recipeId: "R-Q", plannedPortions: 100 },
      { recipeId: "R-GONE", plannedPortions: 900 },
    ],
    recipes: new Map([
      [
        "R-P",
        withItems("R-P", 50, [
          ["ING-RICE", 5, "kg", rice],
          ["ING-EGG", 60, "butir", eggs],
        ]),
      ],
      // A base of 0 counts as 1.
      ["R-Q", withItems("R-Q", 0, [["ING-RICE", 0.1, "kg", rice]])],
      ["R-GONE", null],
    ]),
    // Newest receipt first, as the lot list comes.
    lots: [
      lot("L1", "ING-RICE", "AVAILABLE", 20, { supplierId: "S-BIG" }),
      lot("L2", "ING-RICE", "IN_USE", 5, { supplierId: "S-LOW" }),
      lot("L3", "ING-RICE", "AVAILABLE", 2, { expiryAt: new Date(2020, 0, 1), supplierId: "S-TOP" }),
      lot("L4", "ING-RICE", "EXPIRED", 30, { supplierId: "S-GONE" }),
      lot("L5", "ING-RICE", "RECALLED", 10, { supplierId: "S-BIG" }),
      lot("L6", "ING-EGG", "AVAILABLE", 650),
      lot("L7", "ING-EGG", "DEPLETED", 5, { unit: "kg" }),
    ],
    ingredients: [rice, eggs],
    suppliers,
  };

  it("adds demand across recipes, counts only usable lots and suggests the best-rated UMKM supplier", () => {
    const lines = shoppingLines(input);
    expect(lines.map((l) => [l.ingredientName, l.needed, l.available, l.gap])).toEqual([
      ["Beras", 60, 27, 33],
      ["Telur", 600, 655 - 5, 0],
    ]);
    expect(lines[0].estCost).toBe(445500);
    expect(lines[0].suggestedSupplier).toEqual({
      id: "S-TOP",
      name: "Koperasi, Sejahtera",
      isLocalUMKM: true,
      rating: 4.2,
    });
    const figures = shoppingFigures(lines);
    expect(figures.toBuy.map((l) => l.ingredientId)).toEqual(["ING-RICE"]);
    expect([figures.total, figures.umkm]).toEqual([445500, 1]);
    const text = buildCsvExport(CSV_HEADERS, csvRows(figures.toBuy));
    expect(text).toBe(
      "bahan,butuh,unit,sisa_stok,beli,harga_estimasi,supplier_saran,umkm_lokal\r\n" +
        'Beras,60.00,kg,27.00,33.00,445500,"Koperasi, Sejahtera",Ya\r\n',
    );
  });

  it.each([
    ["a non-UMKM 5.0 against a UMKM 3.5", ["S-BIG", "S-LOW"], "S-LOW"],
    ["equal ratings keep lot order", ["S-LOW", "S-LOW2"], "S-LOW"],
    ["only unknown ids", ["S-GONE"], undefined],
  ])("supplier: %s", (_, ids, expected) => {
    const all = [...suppliers, supplier("S-LOW2", "Tani Dua", true, 3.5)];
    const lines = shoppingLines({
      ...input,
      lots: ids.map((s, i) => lot(`L${i}`, "ING-RICE", "DEPLETED", 0, { supplierId: s })),
      suppliers: all,
    });
    expect(lines.find((l) => l.ingredientId === "ING-RICE")?.suggestedSupplier?.id).toBe(expected);
  });

  it("orders lines by gap, ties by first use, and names a missing ingredient by its id", () => {
    const lines = shoppingLines({
      menus: [{ recipeId: "R", plannedPortions: 10 }],
      recipes: new Map([
        [
          "R",
          withItems("R", 10, [
            ["A", 1, "kg"],
            ["B", 5, "kg"],
            ["C", 1, "kg"],
          ]),
        ],
      ]),
      lots: [],
      ingredients: [],
      suppliers: [],
    });
    expect(lines.map((l) => [l.ingredientName, l.gap, l.estCost])).toEqual([
      ["B", 5, 0],
      ["A", 1, 0],
      ["C", 1, 0],
    ]);
  });
});

describe("periods", () => {
  const now = new Date(2026, 4, 13, 10);
  it.each([
    ["this-week", "2026-05-11", "2026-05-18"],
    ["next-week", "2026-05-18", "2026-05-25"],
    ["next-14d", "2026-05-18", "2026-06-01"],
  ] as const)("%s runs from %s to %s", (period, start, end) => {
    const r = periodRange(period, now);
    expect([r.start, r.end]).toEqual([new Date(`${start}T00:00:00+07:00`), new Date(`${end}T00:00:00+07:00`)]);
  });

  it("14 days ahead leave out the rest of this week; menus keep list order and recipes come once", () => {
    const rows = [
      menuRow({ id: "a", date: new Date(2026, 4, 31), recipeId: "R-2" }),
      menuRow({ id: "b", date: new Date(2026, 4, 18), recipeId: "R-1" }),
      menuRow({ id: "c", date: new Date(2026, 4, 17), recipeId: "R-2" }),
      menuRow({ id: "d", date: new Date(2026, 4, 18), recipeId: "R-2" }),
      menuRow({ id: "e", date: new Date(2026, 5, 1), recipeId: "R-3" }),
    ];
    const menus = menusInPeriod(rows, periodRange("next-14d", now)).map((r) => r.menu);
    expect(menus.map((m) => m.id)).toEqual(["a", "b", "d"]);
    expect(recipeIdsOf(menus)).toEqual(["R-2", "R-1"]);
  });
});

describe("the file name", () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it.each([
    ["next-week", "2026-12-15T06:30:00+07:00", "shopping-list-minggu-depan-2026-12-14.csv"],
    ["this-week", "2026-12-15T07:00:00+07:00", "shopping-list-minggu-ini-2026-12-15.csv"],
    ["next-14d", "2026-12-14T12:00:00+07:00", "shopping-list-14-hari-ke-depan-2026-12-14.csv"],
  ] as const)("%s at %s → %s", (period, at, name) => {
    vi.useFakeTimers({ now: new Date(at) });
    expect(csvFileName(period, new Date())).toBe(name);
  });
});
