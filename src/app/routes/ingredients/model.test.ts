import { describe, expect, test } from "vitest";
import type { Ingredient } from "@/entities/ingredient";
import { CATALOGUE_CHIPS, chipCounts, filterCatalogue, kcalCell, priceCell, proteinCell } from "./model";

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

describe("catalogue list", () => {
  const list = [
    stored(),
    stored({ id: "ID-WAT-001", name: "Air Mineral", category: "AIR", alternativeNames: null }),
    stored({ id: "ID-VEG-022", name: "Bayam Segar", category: "SAYURAN", alternativeNames: '["Bayam Hijau"]' }),
  ];

  test("nine chips after Semua, no water chip; counts over the whole list", () => {
    expect(CATALOGUE_CHIPS).toHaveLength(10);
    expect(CATALOGUE_CHIPS).not.toContain("AIR");
    const c = chipCounts(list);
    expect(c.ALL).toBe(3);
    expect(c.KARBOHIDRAT).toBe(1);
    expect(c.SAYURAN).toBe(1);
    expect(c.BUMBU).toBe(0);
  });

  test.each([
    ["ALL", "", ["ID-CER-001", "ID-WAT-001", "ID-VEG-022"]],
    ["ALL", "  HIJAU ", ["ID-VEG-022"]],
    ["ALL", "wat-0", ["ID-WAT-001"]],
    ["ALL", "giling", ["ID-CER-001"]],
    ["SAYURAN", "beras", []],
    ["KARBOHIDRAT", "", ["ID-CER-001"]],
  ] as const)("%s + %j", (chip, search, ids) => {
    expect(filterCatalogue(list, chip, search).map((i) => i.id)).toEqual(ids);
  });

  test("price and energy show — for none or 0, protein only for none", () => {
    expect([priceCell(null), priceCell(0), priceCell(13500)]).toEqual(["—", "—", "Rp 13.500"]);
    expect([kcalCell(null), kcalCell(0), kcalCell(83)]).toEqual(["—", "—", "83 kcal"]);
    expect([proteinCell(null), proteinCell(0), proteinCell(2.5)]).toEqual(["—", "0g", "2.5g"]);
  });
});
