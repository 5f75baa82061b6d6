import { describe, expect, test } from "vitest";
import { NO_NUTRIENTS, type Ingredient } from "@/entities/ingredient";
import type { Recipe } from "@/entities/recipe";
import {
  CATALOGUE_NOT_LOADED,
  EMPTY_DEFAULTS,
  buildRecipeSave,
  calcItem,
  formFromRecipe,
  itemsFromRecipe,
  newEditorForm,
  normaliseTag,
  parseBaseServing,
  parseMinutes,
  parseQuantity,
  perPortionOf,
  portionsOf,
  saveRefusal,
  scoreOf,
  storedPerPortion,
  sumTotals,
  withTag,
  type DraftItem,
  type RecipeEditorFormState,
} from "./editor";
import { coverRefusal, coverSize, MAX_COVER_BYTES } from "./image";

const NOW = new Date("2026-05-08T12:00:00+07:00");
const CREATED = new Date("2026-01-05T09:00:00+07:00");

function ing(over: Partial<Ingredient> & Pick<Ingredient, "id">): Ingredient {
  return {
    name: over.id,
    alternativeNames: null,
    category: "LAINNYA",
    subCategory: null,
    unit: "kg",
    baseUnitInGrams: null,
    shelfLifeDays: null,
    storageType: "DRY",
    storageTemperatureMin: null,
    storageTemperatureMax: null,
    isHalal: true,
    allergens: null,
    imageUrl: null,
    ...NO_NUTRIENTS,
    averagePricePerUnit: null,
    lastPurchasePrice: null,
    minStockLevel: null,
    reorderQuantity: null,
    isActive: true,
    createdAt: CREATED,
    updatedAt: CREATED,
    ...over,
  };
}

// The worked recipe: base 8 portions for SD.
const POTATO = ing({
  id: "ING-POT",
  name: "Kentang",
  unit: "kg",
  baseUnitInGrams: 1000,
  caloriesPer100g: 83,
  proteinPer100g: 2,
  fatPer100g: 0.1,
  carbsPer100g: 19.1,
  ironPer100g: 0.7,
  calciumPer100g: 11,
  vitAPer100g: 0,
  vitCPer100g: 21,
  averagePricePerUnit: 14000,
});
const QUAIL = ing({
  id: "ING-QEG",
  name: "Telur Puyuh",
  unit: "butir",
  baseUnitInGrams: 10,
  caloriesPer100g: 189,
  proteinPer100g: 13.1,
  fatPer100g: 13.1,
  carbsPer100g: 0.4,
  ironPer100g: 3.7,
  calciumPer100g: 64,
  vitAPer100g: 156,
  vitCPer100g: 0,
  averagePricePerUnit: 500,
});
const BOX = ing({ id: "ING-BOX", name: "Ompreng", unit: "pcs", averagePricePerUnit: 1250 });
const SALT = ing({ id: "ING-SLT", name: "Garam", unit: "g", baseUnitInGrams: 1, averagePricePerUnit: 10 });
const MAP = new Map([POTATO, QUAIL, BOX, SALT].map((i) => [i.id, i]));

const line = (ingredientId: string, quantity: number, over: Partial<DraftItem> = {}): DraftItem => ({
  tempId: `tmp-${ingredientId}`,
  ingredientId,
  quantity,
  notes: "",
  preparation: null,
  isOptional: false,
  ...over,
});
const LINES = [line("ING-POT", 1.5), line("ING-QEG", 40), line("ING-BOX", 8), line("ING-SLT", 0)];

const close = (actual: Record<string, number>, expected: Record<string, number>) => {
  for (const [k, v] of Object.entries(expected)) expect(actual[k], k).toBeCloseTo(v, 9);
};

describe("nutrition and cost", () => {
  test("each line", () => {
    close({ ...calcItem(POTATO, 1.5) }, { kcal: 1245, cost: 21000, p: 30, vitC: 315 });
    close({ ...calcItem(QUAIL, 40) }, { kcal: 756, cost: 20000, p: 52.4, vitA: 624 });
    close({ ...calcItem(BOX, 8) }, { kcal: 0, p: 0, cost: 10000 });
    close({ ...calcItem(SALT, 0) }, { kcal: 0, cost: 0 });
  });

  test.each([
    ["zero", 0],
    ["negative", -2],
    ["not finite", Number.NaN],
    ["infinite", Number.POSITIVE_INFINITY],
  ])("a %s quantity counts nothing", (_, q) => {
    expect(Object.values(calcItem(POTATO, q)).every((v) => v === 0)).toBe(true);
  });

  test("an ingredient outside the catalogue counts nothing", () => {
    expect(calcItem(undefined, 3).cost).toBe(0);
  });

  test("totals, per portion, stored values and score", () => {
    const totals = sumTotals(LINES, MAP);
    close(
      { ...totals },
      {
        kcal: 2001,
        p: 82.4,
        f: 53.9,
        c: 288.1,
        iron: 25.3,
        ca: 421,
        vitA: 624,
        vitC: 315,
        cost: 51000,
      },
    );
    const pp = perPortionOf(totals, portionsOf(8));
    close(
      { ...pp },
      {
        kcal: 250.125,
        p: 10.3,
        f: 6.7375,
        c: 36.0125,
        iron: 3.1625,
        ca: 52.625,
        vitA: 78,
        vitC: 39.375,
        cost: 6375,
      },
    );
    expect(storedPerPortion(pp)).toEqual({
      caloriesPerPortion: 250.1,
      proteinPerPortion: 10.3,
      fatPerPortion: 6.7,
      carbsPerPortion: 36,
      ironPerPortion: 3.16,
      calciumPerPortion: 53,
      vitAPerPortion: 78,
      vitCPerPortion: 39.4,
      costPerPortion: 6375,
    });
    expect(scoreOf(pp, "SD")).toEqual({ akgPercent: 33, meetsAKG: false });
    expect(scoreOf(pp, "BALITA").akgPercent).toBe(46);
    expect(scoreOf(pp, "SMA").akgPercent).toBe(25);
  });

  test("a base of 0 or less counts as one portion", () => {
    const totals = sumTotals(LINES, MAP);
    for (const base of [0, -4]) {
      expect(portionsOf(base)).toBe(1);
      const pp = perPortionOf(totals, portionsOf(base));
      expect(pp.kcal).toBeCloseTo(2001, 9);
      expect(scoreOf(pp, "SD").akgPercent).toBe(200);
    }
  });

  test.each([
    [78.85, 1, 78.9],
    [1.005, 2, 1.01],
    [52.5, 0, 53],
    [253.5, 0, 254],
  ])("stored rounding: %d to %d decimals → %d", (v, decimals, out) => {
    const pp = { kcal: v, p: v, f: v, c: v, iron: v, ca: v, vitA: v, vitC: v, cost: v };
    const stored = storedPerPortion(pp);
    const key = decimals === 1 ? "caloriesPerPortion" : decimals === 2 ? "ironPerPortion" : "calciumPerPortion";
    expect(stored[key]).toBe(out);
    if (decimals === 0) expect(stored.costPerPortion).toBe(out);
  });
});

function recipe(over: Partial<Recipe> = {}): Recipe {
  return {
    id: "R-001",
    name: "Nasi Ayam",
    description: "Desk",
    category: "MAKANAN_UTAMA",
    cuisine: "Jawa",
    imageUrl: "data:image/jpeg;base64,xx",
    baseServingSize: 250,
    prepTimeMinutes: 20,
    cookTimeMinutes: 40,
    totalTimeMinutes: 60,
    difficulty: "MEDIUM",
    steps: '["Masak nasi"]',
    tags: '["halal"]',
    caloriesPerPortion: 612,
    proteinPerPortion: 28.5,
    fatPerPortion: 18.2,
    carbsPerPortion: 78.4,
    fiberPerPortion: 3.5,
    ironPerPortion: 3.2,
    calciumPerPortion: 95,
    vitAPerPortion: 845,
    vitCPerPortion: 12.4,
    costPerPortion: 13800,
    meetsAKG: true,
    akgPercentage: 105,
    targetAgeGroup: "SD",
    version: 3,
    parentRecipeId: "R-000",
    createdBy: "STAFF-01",
    isActive: false,
    isFavorite: true,
    timesUsed: 12,
    averageRating: 4.7,
    createdAt: CREATED,
    updatedAt: CREATED,
    ...over,
  };
}

const form = (over: Partial<RecipeEditorFormState> = {}): RecipeEditorFormState => ({
  ...newEditorForm(),
  name: "  Kentang Telur  ",
  baseServingSize: 8,
  ...over,
});

describe("the saved record", () => {
  test("a new recipe", () => {
    const save = buildRecipeSave({
      id: "R-NEW",
      form: form({ steps: ["  Rebus  ", "   ", ""], description: "  " }),
      items: LINES,
      ingMap: MAP,
      existing: undefined,
      now: NOW,
    });
    expect(save.recipe).toMatchObject({
      id: "R-NEW",
      name: "Kentang Telur",
      description: null,
      cuisine: "Indonesia",
      imageUrl: null,
      prepTimeMinutes: 15,
      cookTimeMinutes: 30,
      totalTimeMinutes: 45,
      steps: '["Rebus"]',
      tags: '["halal"]',
      caloriesPerPortion: 250.1,
      ironPerPortion: 3.16,
      costPerPortion: 6375,
      fiberPerPortion: null,
      meetsAKG: false,
      akgPercentage: 33,
      targetAgeGroup: "SD",
      version: 1,
      parentRecipeId: null,
      createdBy: null,
      isFavorite: false,
      timesUsed: 0,
      averageRating: null,
      createdAt: NOW,
      updatedAt: NOW,
      isActive: true,
    });
    expect(save.items.map((i) => [i.id, i.unit, i.quantity, i.order])).toEqual([
      ["RI-R-NEW-1", "kg", 1.5, 1],
      ["RI-R-NEW-2", "butir", 40, 2],
      ["RI-R-NEW-3", "pcs", 8, 3],
      ["RI-R-NEW-4", "g", 0, 4],
    ]);
    expect(save.items.every((i) => i.recipeId === "R-NEW" && i.preparation === null && !i.isOptional)).toBe(true);
  });

  test("zero times, no steps and no tags are stored as none", () => {
    const save = buildRecipeSave({
      id: "R-X",
      form: form({ prepTime: 0, cookTime: 0, steps: [" "], tags: [] }),
      items: LINES,
      ingMap: MAP,
      existing: undefined,
      now: NOW,
    });
    expect(save.recipe).toMatchObject({
      prepTimeMinutes: null,
      cookTimeMinutes: null,
      totalTimeMinutes: null,
      steps: null,
      tags: null,
    });
    const onlyCook = buildRecipeSave({
      id: "R-X",
      form: form({ prepTime: 0, cookTime: 10 }),
      items: LINES,
      ingMap: MAP,
      existing: undefined,
      now: NOW,
    });
    expect(onlyCook.recipe).toMatchObject({ prepTimeMinutes: null, cookTimeMinutes: 10, totalTimeMinutes: 10 });
  });

  test("an existing recipe: next version, carried fields, reactivated", () => {
    const existing = recipe();
    const save = buildRecipeSave({
      id: existing.id,
      form: formFromRecipe(existing),
      items: [line("ING-POT", 1)],
      ingMap: MAP,
      existing,
      now: NOW,
    });
    expect(save.recipe).toMatchObject({
      id: "R-001",
      version: 4,
      isFavorite: true,
      timesUsed: 12,
      averageRating: 4.7,
      createdBy: "STAFF-01",
      parentRecipeId: "R-000",
      createdAt: CREATED,
      updatedAt: NOW,
      fiberPerPortion: 3.5,
      isActive: true,
      imageUrl: "data:image/jpeg;base64,xx",
      cuisine: "Jawa",
      difficulty: "MEDIUM",
    });
    expect(save.items.map((i) => i.id)).toEqual(["RI-R-001-1"]);
  });

  test("a stored line keeps its preparation, optional flag and notes; new lines get none", () => {
    const stored = itemsFromRecipe([
      {
        id: "RI-R-001-2",
        recipeId: "R-001",
        ingredientId: "ING-QEG",
        quantity: 40,
        unit: "butir",
        preparation: "Direbus",
        notes: "kupas",
        isOptional: true,
        order: 2,
      },
      {
        id: "RI-R-001-1",
        recipeId: "R-001",
        ingredientId: "ING-POT",
        quantity: 1.5,
        unit: "kg",
        preparation: "Dikupas",
        notes: null,
        isOptional: false,
        order: 1,
      },
    ]);
    expect(stored.map((s) => s.ingredientId)).toEqual(["ING-POT", "ING-QEG"]);
    const save = buildRecipeSave({
      id: "R-001",
      form: form(),
      items: [...stored, line("ING-BOX", 8)],
      ingMap: MAP,
      existing: recipe(),
      now: NOW,
    });
    expect(save.items.map((i) => [i.ingredientId, i.preparation, i.isOptional, i.notes])).toEqual([
      ["ING-POT", "Dikupas", false, null],
      ["ING-QEG", "Direbus", true, "kupas"],
      ["ING-BOX", null, false, null],
    ]);
  });

  test("a stored recipe opens with its values; none of its steps gives one empty step", () => {
    const f = formFromRecipe(
      recipe({
        steps: null,
        tags: null,
        targetAgeGroup: null,
        difficulty: null,
        prepTimeMinutes: null,
        cuisine: null,
        description: null,
      }),
    );
    expect(f).toMatchObject({
      steps: [""],
      tags: [],
      targetAgeGroup: "SD",
      difficulty: "EASY",
      prepTime: 0,
      cuisine: "Indonesia",
      description: "",
    });
    expect(EMPTY_DEFAULTS).toMatchObject({
      baseServingSize: 20,
      prepTime: 15,
      cookTime: 30,
      tags: ["halal"],
      steps: [""],
    });
  });
});

describe("save refusals", () => {
  test.each([
    ["  ", 2, true, "Nama resep wajib diisi"],
    ["Sup", 0, true, "Tambah minimal 1 bahan baku"],
    ["Sup", 2, false, CATALOGUE_NOT_LOADED],
    ["Sup", 2, true, null],
  ])("name %j, %d lines, catalogue loaded %s → %s", (name, n, loaded, message) => {
    expect(saveRefusal({ name }, n, loaded)).toBe(message);
  });

  test("the catalogue message", () => {
    expect(CATALOGUE_NOT_LOADED).toBe("Gagal simpan. Katalog bahan belum termuat, gizi dan biaya belum bisa dihitung.");
  });
});

describe("tags and entries", () => {
  test.each([
    ["  Protein   Tinggi ", ["halal", "protein_tinggi"]],
    ["HALAL", ["halal"]],
    ["   ", ["halal"]],
  ])("%j", (text, tags) => {
    expect(withTag(["halal"], text)).toEqual(tags);
  });

  test("normalised", () => expect(normaliseTag("Tanpa\t Kacang")).toBe("tanpa_kacang"));

  test.each([
    ["", 1, 0, 0],
    ["0", 1, 0, 0],
    ["-3", 1, 0, 0],
    ["abc", 1, 0, 0],
    ["12", 12, 12, 12],
    ["2.5", 2, 2, 2.5],
  ])("%j → base %d, minutes %d, quantity %d", (text, base, minutes, qty) => {
    expect(parseBaseServing(text)).toBe(base);
    expect(parseMinutes(text)).toBe(minutes);
    expect(parseQuantity(text)).toBe(qty);
  });
});

describe("cover image", () => {
  test.each([
    [{ type: "application/pdf", size: 10 }, "File harus berupa gambar"],
    [{ type: "image/png", size: MAX_COVER_BYTES + 1 }, "File terlalu besar (>5 MB)"],
    [{ type: "image/png", size: MAX_COVER_BYTES }, null],
  ])("%j → %s", (file, message) => {
    expect(coverRefusal(file)).toBe(message);
  });

  test.each([
    [4000, 3000, 800, 600],
    [600, 400, 600, 400],
    [1000, 3000, 267, 800],
  ])("%d×%d → %d×%d", (w, h, ow, oh) => {
    expect(coverSize(w, h)).toEqual({ width: ow, height: oh });
  });
});
