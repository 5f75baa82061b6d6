import type { NewRecord } from "@/shared/lib/record-repository";
import type { IngredientCategory, IngredientUnit, StorageType } from "./enums";

/** Nutrients are per 100 g of edible portion. */
export interface Ingredient {
  id: string;
  name: string;
  /** JSON list text. */
  alternativeNames: string | null;
  category: IngredientCategory;
  subCategory: string | null;
  unit: IngredientUnit;
  baseUnitInGrams: number | null;
  shelfLifeDays: number | null;
  storageType: StorageType;
  storageTemperatureMin: number | null;
  storageTemperatureMax: number | null;
  isHalal: boolean;
  /** JSON list text. */
  allergens: string | null;
  imageUrl: string | null;
  caloriesPer100g: number | null;
  proteinPer100g: number | null;
  fatPer100g: number | null;
  carbsPer100g: number | null;
  fiberPer100g: number | null;
  sugarPer100g: number | null;
  ironPer100g: number | null;
  calciumPer100g: number | null;
  phosphorusPer100g: number | null;
  potassiumPer100g: number | null;
  sodiumPer100g: number | null;
  zincPer100g: number | null;
  vitAPer100g: number | null;
  vitB1Per100g: number | null;
  vitB2Per100g: number | null;
  vitB3Per100g: number | null;
  vitB6Per100g: number | null;
  vitB12Per100g: number | null;
  vitCPer100g: number | null;
  vitDPer100g: number | null;
  vitEPer100g: number | null;
  averagePricePerUnit: number | null;
  lastPurchasePrice: number | null;
  minStockLevel: number | null;
  reorderQuantity: number | null;
  isActive: boolean;
  createdAt: Date;
  updatedAt: Date;
}

export type NewIngredient = NewRecord<Ingredient>;

export type NutrientField = Extract<keyof Ingredient, `${string}Per100g`>;

/** Every nutrient unknown: a record spreads this and sets the values it has. */
export const NO_NUTRIENTS: Readonly<Record<NutrientField, null>> = {
  caloriesPer100g: null,
  proteinPer100g: null,
  fatPer100g: null,
  carbsPer100g: null,
  fiberPer100g: null,
  sugarPer100g: null,
  ironPer100g: null,
  calciumPer100g: null,
  phosphorusPer100g: null,
  potassiumPer100g: null,
  sodiumPer100g: null,
  zincPer100g: null,
  vitAPer100g: null,
  vitB1Per100g: null,
  vitB2Per100g: null,
  vitB3Per100g: null,
  vitB6Per100g: null,
  vitB12Per100g: null,
  vitCPer100g: null,
  vitDPer100g: null,
  vitEPer100g: null,
};

export const ingredientKeys = {
  all: ["ingredient"] as const,
  lists: () => ["ingredient", "list"] as const,
  details: () => ["ingredient", "detail"] as const,
  detail: (id: string) => ["ingredient", "detail", id] as const,
  byIds: (ids: readonly string[]) => ["ingredient", "by-ids", ...ids] as const,
  count: () => ["ingredient", "count"] as const,
};
