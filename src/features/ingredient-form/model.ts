import {
  INGREDIENT_CATEGORIES,
  INGREDIENT_UNITS,
  STORAGE_TYPES,
  type Ingredient,
  type NewIngredient,
} from "@/entities/ingredient";
import { z } from "@/shared/lib/form-schema";
import { ingredientId, type IdSources } from "@/shared/lib/ids";

export const INGREDIENT_FORM_ID = "ingredient-form";

/** Number fields of the form, in the order they are shown, with their input step. */
export const NUMBER_FIELDS = [
  ["baseUnitInGrams", "0.01"],
  ["shelfLifeDays", "1"],
  ["averagePricePerUnit", "1"],
  ["minStockLevel", "0.01"],
  ["caloriesPer100g", "0.1"],
  ["proteinPer100g", "0.1"],
  ["fatPer100g", "0.1"],
  ["carbsPer100g", "0.1"],
  ["fiberPer100g", "0.1"],
  ["ironPer100g", "0.01"],
  ["calciumPer100g", "0.1"],
  ["vitAPer100g", "0.1"],
  ["vitCPer100g", "0.1"],
] as const;
export type NumberField = (typeof NUMBER_FIELDS)[number][0];

// The number inputs refuse values off their step grid; these rules catch what they let through.
const optionalNumber = z.string().refine((v) => v.trim() === "" || (Number.isFinite(Number(v)) && Number(v) >= 0));
const optionalWhole = z.string().refine((v) => v.trim() === "" || (Number.isInteger(Number(v)) && Number(v) >= 0));

export const ingredientFormSchema = z.object({
  id: z.string().min(1, "ID wajib diisi"),
  name: z.string().min(2, "Nama minimal 2 karakter"),
  category: z.enum(INGREDIENT_CATEGORIES),
  unit: z.enum(INGREDIENT_UNITS),
  storageType: z.enum(STORAGE_TYPES),
  isHalal: z.enum(["true", "false"]),
  baseUnitInGrams: optionalNumber,
  shelfLifeDays: optionalWhole,
  averagePricePerUnit: optionalNumber,
  minStockLevel: optionalNumber,
  caloriesPer100g: optionalNumber,
  proteinPer100g: optionalNumber,
  fatPer100g: optionalNumber,
  carbsPer100g: optionalNumber,
  fiberPer100g: optionalNumber,
  ironPer100g: optionalNumber,
  calciumPer100g: optionalNumber,
  vitAPer100g: optionalNumber,
  vitCPer100g: optionalNumber,
  alternativeNames: z.string(),
  allergens: z.string(),
});
export type IngredientFormValues = z.infer<typeof ingredientFormSchema>;

const EMPTY_NUMBERS = Object.fromEntries(NUMBER_FIELDS.map(([k]) => [k, ""])) as Record<NumberField, string>;

export function newIngredientValues(sources?: IdSources): IngredientFormValues {
  return {
    id: ingredientId(sources),
    name: "",
    category: "BUMBU",
    unit: "g",
    storageType: "DRY",
    isHalal: "true",
    ...EMPTY_NUMBERS,
    alternativeNames: "",
    allergens: "",
  };
}

/** A stored JSON list shown for editing, joined by ", ". */
export function joinList(json: string | null): string {
  if (!json) return "";
  try {
    const list: unknown = JSON.parse(json);
    return Array.isArray(list) ? list.map(String).join(", ") : "";
  } catch {
    return "";
  }
}

/** Pieces split at , ; | and line breaks, trimmed, blanks dropped, duplicates kept; none → null. */
export function parseList(text: string): string | null {
  const pieces = text
    .split(/[,;|\r\n]/)
    .map((p) => p.trim())
    .filter((p) => p !== "");
  return pieces.length === 0 ? null : JSON.stringify(pieces);
}

export function valuesFromIngredient(ing: Ingredient): IngredientFormValues {
  const numbers = Object.fromEntries(
    NUMBER_FIELDS.map(([k]) => [k, ing[k] === null || ing[k] === undefined ? "" : String(ing[k])]),
  ) as Record<NumberField, string>;
  return {
    id: ing.id,
    name: ing.name,
    category: ing.category,
    unit: ing.unit,
    storageType: ing.storageType,
    isHalal: ing.isHalal ? "true" : "false",
    ...numbers,
    alternativeNames: joinList(ing.alternativeNames),
    allergens: joinList(ing.allergens),
  };
}

const toNumber = (v: string): number | null => (v.trim() === "" ? null : Number(v));

/**
 * The record to save. Saving overwrites every column, so an edit carries back every field the
 * form does not show.
 */
export function toNewIngredient(
  values: IngredientFormValues,
  existing: Ingredient | undefined,
  now: Date,
): NewIngredient {
  const numbers = Object.fromEntries(NUMBER_FIELDS.map(([k]) => [k, toNumber(values[k])])) as Record<
    NumberField,
    number | null
  >;
  const carried = (k: keyof Ingredient) => (existing ? existing[k] : null);
  return {
    id: values.id,
    name: values.name.trim(),
    category: values.category,
    unit: values.unit,
    storageType: values.storageType,
    isHalal: values.isHalal === "true",
    ...numbers,
    alternativeNames: parseList(values.alternativeNames),
    allergens: parseList(values.allergens),
    subCategory: carried("subCategory") as string | null,
    storageTemperatureMin: carried("storageTemperatureMin") as number | null,
    storageTemperatureMax: carried("storageTemperatureMax") as number | null,
    imageUrl: carried("imageUrl") as string | null,
    sugarPer100g: carried("sugarPer100g") as number | null,
    phosphorusPer100g: carried("phosphorusPer100g") as number | null,
    potassiumPer100g: carried("potassiumPer100g") as number | null,
    sodiumPer100g: carried("sodiumPer100g") as number | null,
    zincPer100g: carried("zincPer100g") as number | null,
    vitB1Per100g: carried("vitB1Per100g") as number | null,
    vitB2Per100g: carried("vitB2Per100g") as number | null,
    vitB3Per100g: carried("vitB3Per100g") as number | null,
    vitB6Per100g: carried("vitB6Per100g") as number | null,
    vitB12Per100g: carried("vitB12Per100g") as number | null,
    vitDPer100g: carried("vitDPer100g") as number | null,
    vitEPer100g: carried("vitEPer100g") as number | null,
    lastPurchasePrice: carried("lastPurchasePrice") as number | null,
    reorderQuantity: carried("reorderQuantity") as number | null,
    isActive: existing ? existing.isActive : true,
    createdAt: existing ? existing.createdAt : now,
    updatedAt: now,
  };
}
