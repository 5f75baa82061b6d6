import type { DbAdapter } from "@/shared/db";
import { seedIfEmpty } from "@/shared/lib/demo-seed";
import { bulkUpsertIngredients, countIngredients } from "../api/repository";
import type { IngredientCategory, IngredientUnit, StorageType } from "../model/enums";
import { NO_NUTRIENTS, type NewIngredient } from "../model/types";

/** Per 100 g edible portion, from the Indonesian food composition table (TKPI). */
interface Nutrients {
  kcal: number;
  protein: number;
  fat: number;
  carbs: number;
  fiber?: number;
  iron?: number;
  calcium?: number;
  phosphorus?: number;
  potassium?: number;
  sodium?: number;
  zinc?: number;
  vitC?: number;
}

interface DemoIngredient {
  id: string;
  name: string;
  category: IngredientCategory;
  sub: string | null;
  unit: IngredientUnit;
  grams: number;
  storage: StorageType;
  temp: [number, number] | null;
  shelfDays: number;
  price: number;
  minStock: number;
  reorder: number;
  aka: string[] | null;
  allergens: string[] | null;
  tkpi: Nutrients;
}

// prettier-ignore
const INGREDIENTS: DemoIngredient[] = [
  { id: "ID-CER-001", name: "Beras Putih", category: "KARBOHIDRAT", sub: "Beras", unit: "kg", grams: 1000, storage: "DRY", temp: null, shelfDays: 365, price: 13_500, minStock: 50, reorder: 100, aka: ["Beras Giling", "Beras Medium"], allergens: null,
    tkpi: { kcal: 357, protein: 8.4, fat: 1.7, carbs: 77.1, fiber: 0.2, calcium: 147, phosphorus: 81, iron: 1.8, sodium: 27, potassium: 71, zinc: 1.7 } },
  { id: "ID-MEA-014", name: "Daging Ayam Paha", category: "PROTEIN_HEWANI", sub: "Unggas", unit: "kg", grams: 1000, storage: "CHILLER", temp: [0, 4], shelfDays: 3, price: 35_000, minStock: 10, reorder: 30, aka: ["Paha Ayam"], allergens: null,
    tkpi: { kcal: 298, protein: 18.2, fat: 25.0, carbs: 0, calcium: 14, phosphorus: 200, iron: 1.5 } },
  { id: "ID-MEA-022", name: "Telur Ayam", category: "PROTEIN_HEWANI", sub: "Telur", unit: "butir", grams: 60, storage: "CHILLER", temp: [4, 10], shelfDays: 21, price: 2_400, minStock: 200, reorder: 600, aka: ["Telur Ayam Ras"], allergens: null,
    tkpi: { kcal: 154, protein: 12.4, fat: 10.8, carbs: 0.7, calcium: 86, phosphorus: 258, iron: 3.0, sodium: 142 } },
  { id: "ID-LEG-005", name: "Tempe", category: "PROTEIN_NABATI", sub: "Olahan kedelai", unit: "kg", grams: 1000, storage: "CHILLER", temp: [0, 4], shelfDays: 5, price: 12_000, minStock: 5, reorder: 20, aka: ["Tempe Kedelai"], allergens: ["kedelai"],
    tkpi: { kcal: 201, protein: 20.8, fat: 8.8, carbs: 13.5, fiber: 1.4, calcium: 155, phosphorus: 326, iron: 4.0 } },
  { id: "ID-LEG-006", name: "Tahu", category: "PROTEIN_NABATI", sub: "Olahan kedelai", unit: "kg", grams: 1000, storage: "CHILLER", temp: [0, 4], shelfDays: 3, price: 8_000, minStock: 5, reorder: 20, aka: null, allergens: ["kedelai"],
    tkpi: { kcal: 80, protein: 10.9, fat: 4.7, carbs: 0.8, fiber: 0.1, calcium: 223, phosphorus: 183, iron: 3.4 } },
  { id: "ID-VEG-022", name: "Bayam Segar", category: "SAYURAN", sub: "Sayuran daun", unit: "kg", grams: 1000, storage: "CHILLER", temp: [0, 4], shelfDays: 3, price: 10_000, minStock: 3, reorder: 15, aka: ["Bayam Hijau"], allergens: null,
    tkpi: { kcal: 16, protein: 0.9, fat: 0.4, carbs: 2.9, fiber: 0.7, calcium: 166, phosphorus: 76, iron: 3.5, vitC: 41 } },
  { id: "ID-VEG-024", name: "Kangkung", category: "SAYURAN", sub: "Sayuran daun", unit: "ikat", grams: 250, storage: "CHILLER", temp: null, shelfDays: 3, price: 5_000, minStock: 5, reorder: 20, aka: ["Kangkung Darat"], allergens: null,
    tkpi: { kcal: 28, protein: 3.4, fat: 0.7, carbs: 3.9, fiber: 2.0, calcium: 73, phosphorus: 50, iron: 2.5 } },
  { id: "ID-VEG-031", name: "Wortel", category: "SAYURAN", sub: "Sayuran umbi", unit: "kg", grams: 1000, storage: "CHILLER", temp: null, shelfDays: 14, price: 12_000, minStock: 3, reorder: 15, aka: null, allergens: null,
    tkpi: { kcal: 36, protein: 1.0, fat: 0.6, carbs: 7.9, fiber: 1.0, calcium: 45, phosphorus: 74, iron: 1.0, vitC: 18 } },
  { id: "ID-SPI-003", name: "Bawang Merah", category: "BUMBU", sub: "Bumbu dapur", unit: "kg", grams: 1000, storage: "DRY", temp: null, shelfDays: 30, price: 35_000, minStock: 1, reorder: 5, aka: ["Brambang"], allergens: null,
    tkpi: { kcal: 46, protein: 1.5, fat: 0.3, carbs: 9.2, fiber: 1.7, calcium: 36, phosphorus: 40, iron: 0.8, vitC: 2 } },
  { id: "ID-SPI-004", name: "Bawang Putih", category: "BUMBU", sub: "Bumbu dapur", unit: "kg", grams: 1000, storage: "DRY", temp: null, shelfDays: 60, price: 45_000, minStock: 1, reorder: 5, aka: null, allergens: null,
    tkpi: { kcal: 112, protein: 4.5, fat: 0.2, carbs: 23.1, fiber: 1.1, calcium: 42, phosphorus: 134, iron: 1.0, vitC: 7 } },
  { id: "ID-OIL-001", name: "Minyak Goreng Sawit", category: "MINYAK", sub: null, unit: "l", grams: 920, storage: "ROOM_TEMP", temp: null, shelfDays: 365, price: 22_000, minStock: 5, reorder: 20, aka: null, allergens: null,
    tkpi: { kcal: 884, protein: 0, fat: 100, carbs: 0 } },
  { id: "ID-FRU-007", name: "Pisang Ambon", category: "BUAH", sub: "Buah segar", unit: "pcs", grams: 75, storage: "ROOM_TEMP", temp: null, shelfDays: 5, price: 1_500, minStock: 50, reorder: 250, aka: null, allergens: null,
    tkpi: { kcal: 108, protein: 1.0, fat: 0.8, carbs: 24.3, fiber: 1.9, calcium: 20, phosphorus: 30, iron: 0.2, vitC: 9 } },
];

const orNull = (v: number | undefined) => v ?? null;

export function demoIngredients(now: Date): NewIngredient[] {
  return INGREDIENTS.map((d) => ({
    id: d.id,
    name: d.name,
    alternativeNames: d.aka ? JSON.stringify(d.aka) : null,
    category: d.category,
    subCategory: d.sub,
    unit: d.unit,
    baseUnitInGrams: d.grams,
    shelfLifeDays: d.shelfDays,
    storageType: d.storage,
    storageTemperatureMin: d.temp?.[0] ?? null,
    storageTemperatureMax: d.temp?.[1] ?? null,
    isHalal: true,
    allergens: d.allergens ? JSON.stringify(d.allergens) : null,
    imageUrl: null,
    ...NO_NUTRIENTS,
    caloriesPer100g: d.tkpi.kcal,
    proteinPer100g: d.tkpi.protein,
    fatPer100g: d.tkpi.fat,
    carbsPer100g: d.tkpi.carbs,
    fiberPer100g: orNull(d.tkpi.fiber),
    ironPer100g: orNull(d.tkpi.iron),
    calciumPer100g: orNull(d.tkpi.calcium),
    phosphorusPer100g: orNull(d.tkpi.phosphorus),
    potassiumPer100g: orNull(d.tkpi.potassium),
    sodiumPer100g: orNull(d.tkpi.sodium),
    zincPer100g: orNull(d.tkpi.zinc),
    vitCPer100g: orNull(d.tkpi.vitC),
    averagePricePerUnit: d.price,
    lastPurchasePrice: d.price,
    minStockLevel: d.minStock,
    reorderQuantity: d.reorder,
    isActive: true,
    createdAt: now,
    updatedAt: now,
  }));
}

export function seedIngredientsIfEmpty(adapter?: DbAdapter, knownCount?: number): Promise<void> {
  return seedIfEmpty({
    count: () => knownCount ?? countIngredients(adapter),
    rows: demoIngredients,
    write: (rows) => bulkUpsertIngredients(rows, adapter),
    message: (rows) => `[seed] inserted ${rows.length} demo ingredients (TKPI)`,
  });
}
