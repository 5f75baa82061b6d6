import { describe, expect, test } from "vitest";
import type { Ingredient } from "@/entities/ingredient";
import {
  ingredientFormSchema,
  joinList,
  newIngredientValues,
  parseList,
  toNewIngredient,
  valuesFromIngredient,
} from "./model";

const NOW = new Date("2026-05-08T12:00:00+07:00");
const CREATED = new Date("2026-01-02T08:00:00+07:00");

function stored(over: Partial<Ingredient> = {}): Ingredient {
  return {
    id: "ID-CER-001",
    name: "Beras Putih",
    alternativeNames: '["Beras Giling","Beras Medium"]',
    category: "KARBOHIDRAT",
    subCategory: "Beras",
    unit: "kg",
    baseUnitInGrams: 1000,
    shelfLifeDays: 365,
    storageType: "DRY",
    storageTemperatureMin: 10,
    storageTemperatureMax: 25,
    isHalal: true,
    allergens: null,
    imageUrl: "photos/x.jpg",
    caloriesPer100g: 360,
    proteinPer100g: 6.8,
    fatPer100g: 0.7,
    carbsPer100g: 78.9,
    fiberPer100g: 0.2,
    sugarPer100g: 0.1,
    ironPer100g: 0.8,
    calciumPer100g: 6,
    phosphorusPer100g: 140,
    potassiumPer100g: 241,
    sodiumPer100g: 5,
    zincPer100g: 1.1,
    vitAPer100g: 0,
    vitB1Per100g: 0.12,
    vitB2Per100g: 0.04,
    vitB3Per100g: 1.6,
    vitB6Per100g: 0.16,
    vitB12Per100g: 0,
    vitCPer100g: 0,
    vitDPer100g: 0,
    vitEPer100g: 0.11,
    averagePricePerUnit: 13500,
    lastPurchasePrice: 13200,
    minStockLevel: 50,
    reorderQuantity: 100,
    isActive: false,
    createdAt: CREATED,
    updatedAt: CREATED,
    ...over,
  };
}

describe("list rule", () => {
  test.each([
    ["beras; padi| gabah,,", '["beras","padi","gabah"]'],
    ["a\nb\r\nc", '["a","b","c"]'],
    ["susu, susu", '["susu","susu"]'],
    [" , ;| \n ", null],
    ["", null],
  ])("%j → %s", (text, json) => {
    expect(parseList(text)).toBe(json);
  });

  test("stored lists are shown joined by comma and blank", () => {
    expect(joinList('["a","b"]')).toBe("a, b");
    expect(joinList(null)).toBe("");
    expect(joinList("not json")).toBe("");
  });
});

describe("form rules", () => {
  const valid = { ...newIngredientValues(), name: "Garam" };
  const check = (over: Record<string, string>) => ingredientFormSchema.safeParse({ ...valid, ...over });

  test("the name is checked as typed", () => {
    expect(check({ name: " a" }).success).toBe(true);
    const one = check({ name: "a" });
    expect(one.success).toBe(false);
    expect(one.error?.issues[0].message).toBe("Nama minimal 2 karakter");
  });

  test.each([
    ["caloriesPer100g", "", true],
    ["caloriesPer100g", "0", true],
    ["caloriesPer100g", "-1", false],
    ["shelfLifeDays", "2.5", false],
    ["shelfLifeDays", "7", true],
  ])("%s %j valid: %s", (field, value, ok) => {
    const r = check({ [field]: value });
    expect(r.success).toBe(ok);
    if (!ok) expect(r.error?.issues[0].message).toBe("Invalid input");
  });

  test("a new id is ING-, the base-36 time and three characters", () => {
    const v = newIngredientValues({ now: () => NOW, random: () => 0.5 });
    expect(v.id).toBe(`ING-${NOW.getTime().toString(36).toUpperCase()}-I`);
    expect(v).toMatchObject({ category: "BUMBU", unit: "g", storageType: "DRY", isHalal: "true" });
  });
});

describe("saved record", () => {
  test("a new ingredient with only a name: defaults, nulls, active, created now", () => {
    const v = { ...newIngredientValues(), id: "ING-X", name: "  Garam  " };
    const r = toNewIngredient(v, undefined, NOW);
    expect(r).toMatchObject({
      id: "ING-X",
      name: "Garam",
      category: "BUMBU",
      unit: "g",
      storageType: "DRY",
      isHalal: true,
      isActive: true,
      createdAt: NOW,
      updatedAt: NOW,
      caloriesPer100g: null,
      proteinPer100g: null,
      averagePricePerUnit: null,
      baseUnitInGrams: null,
      alternativeNames: null,
      allergens: null,
      subCategory: null,
      vitEPer100g: null,
    });
  });

  test("an empty number is null, zero stays zero", () => {
    const v = { ...newIngredientValues(), name: "Air", proteinPer100g: "0", caloriesPer100g: "" };
    const r = toNewIngredient(v, undefined, NOW);
    expect(r.proteinPer100g).toBe(0);
    expect(r.caloriesPer100g).toBeNull();
  });

  test("editing carries every field the form does not show", () => {
    const ing = stored();
    const v = { ...valuesFromIngredient(ing), name: "Beras Premium", caloriesPer100g: "" };
    const r = toNewIngredient(v, ing, NOW);
    const unshown = [
      "subCategory",
      "storageTemperatureMin",
      "storageTemperatureMax",
      "imageUrl",
      "sugarPer100g",
      "phosphorusPer100g",
      "potassiumPer100g",
      "sodiumPer100g",
      "zincPer100g",
      "vitB1Per100g",
      "vitB2Per100g",
      "vitB3Per100g",
      "vitB6Per100g",
      "vitB12Per100g",
      "vitDPer100g",
      "vitEPer100g",
      "lastPurchasePrice",
      "reorderQuantity",
      "isActive",
      "createdAt",
    ] as const;
    for (const k of unshown) expect(r[k], k).toEqual(ing[k]);
    expect(r.name).toBe("Beras Premium");
    expect(r.caloriesPer100g).toBeNull();
    expect(r.alternativeNames).toBe('["Beras Giling","Beras Medium"]');
    expect(r.updatedAt).toBe(NOW);
  });

  test("a stored record opens with its values, a missing number empty", () => {
    const v = valuesFromIngredient(stored({ fatPer100g: null }));
    expect(v).toMatchObject({
      fatPer100g: "",
      ironPer100g: "0.8",
      isHalal: "true",
      alternativeNames: "Beras Giling, Beras Medium",
    });
  });
});
