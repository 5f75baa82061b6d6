import { db, type DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { recordKind, recordStore } from "@/shared/lib/record-store";
import { defineTable } from "@/shared/lib/sql-builder";
import type { Ingredient, NewIngredient } from "../model/types";

const NUTRIENTS = [
  "calories",
  "protein",
  "fat",
  "carbs",
  "fiber",
  "sugar",
  "iron",
  "calcium",
  "phosphorus",
  "potassium",
  "sodium",
  "zinc",
  "vit_a",
  "vit_b1",
  "vit_b2",
  "vit_b3",
  "vit_b6",
  "vit_b12",
  "vit_c",
  "vit_d",
  "vit_e",
] as const;

export const ingredientTable = defineTable<Ingredient>("ingredients", {
  id: "text",
  name: "text",
  alternative_names: "json",
  category: "text",
  sub_category: "text?",
  unit: "text",
  base_unit_in_grams: "number",
  shelf_life_days: "number",
  storage_type: "text",
  storage_temperature_min: "number",
  storage_temperature_max: "number",
  is_halal: "flag",
  allergens: "json",
  image_url: "text?",
  ...Object.fromEntries(NUTRIENTS.map((n) => [`${n}_per_100g`, "number" as const])),
  average_price_per_unit: "number",
  last_purchase_price: "number",
  min_stock_level: "number",
  reorder_quantity: "number",
  is_active: "flag",
  created_at: "instant",
  updated_at: "instant",
});

export const rowToIngredient = ingredientTable.fromRow;

const ingredients = recordRepository<Ingredient, NewIngredient>(
  ingredientTable,
  "ingredients",
  "ORDER BY category, name ASC",
);

export const listIngredients = (adapter?: DbAdapter) => ingredients.list(adapter);
export const getIngredient = (id: string, adapter?: DbAdapter) => ingredients.get(id, adapter);
/** The ingredients with these ids, each read once; ids not found are left out. */
export const listIngredientsByIds = (ids: Iterable<string>, adapter?: DbAdapter) => ingredients.getMany(ids, adapter);
export const countIngredients = (adapter?: DbAdapter) => ingredients.count(adapter);
export const upsertIngredient = (input: NewIngredient, adapter?: DbAdapter) => ingredients.upsert(input, adapter);
export const bulkUpsertIngredients = (inputs: readonly NewIngredient[], adapter?: DbAdapter) =>
  ingredients.bulkUpsert(inputs, adapter);

export const ingredientInUseMessage = (n: number) =>
  `Bahan masih dipakai di ${n} resep/stok/produksi. ` + "Sembunyikan via toggle aktif atau ubah resep yang reference.";

// The rows that refer to an ingredient, seen only through their ingredient_id column (their own
// kinds build on this one, so they cannot be imported here).
const refersTo = (table: string, storeName: "recipeIngredients" | "ingredientStocks" | "batchIngredientUsage") =>
  recordKind(
    defineTable<{ id: string; ingredientId: string }>(table, { id: "text", ingredient_id: "text" }),
    storeName,
  );
const REFERRING = [
  refersTo("recipe_ingredients", "recipeIngredients"),
  refersTo("ingredient_stocks", "ingredientStocks"),
  refersTo("batch_ingredient_usage", "batchIngredientUsage"),
];

/** Refuses while any recipe item, stock lot or lot usage refers to the ingredient. */
export async function deleteIngredient(id: string, adapter: DbAdapter = db): Promise<void> {
  const store = recordStore(adapter);
  const counts = await Promise.all(REFERRING.map((kind) => store.count(kind, { ingredientId: id })));
  const n = counts.reduce((a, b) => a + b, 0);
  if (n > 0) throw new Error(ingredientInUseMessage(n));
  await store.remove(ingredients.kind, id);
}
