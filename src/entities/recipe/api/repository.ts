import { getIngredient } from "@/entities/ingredient";
import { browserStore, db, isSqlite, type DbAdapter, type StoredRecord } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { instantToRow } from "@/shared/lib/rows";
import { batchStatements, defineTable } from "@/shared/lib/sql-builder";
import { orderRecords } from "@/shared/lib/sql-order";
import type {
  NewRecipe,
  NewRecipeIngredient,
  Recipe,
  RecipeIngredient,
  RecipeSave,
  RecipeWithIngredients,
} from "../model/types";

const PER_PORTION = [
  "calories", "protein", "fat", "carbs", "fiber", "iron", "calcium", "vit_a", "vit_c", "cost",
] as const;

export const recipeTable = defineTable<Recipe>("recipes", {
  id: "text",
  name: "text",
  description: "text?",
  category: "text",
  cuisine: "text?",
  image_url: "text?",
  base_serving_size: "number",
  prep_time_minutes: "number",
  cook_time_minutes: "number",
  total_time_minutes: "number",
  difficulty: "text?",
  steps: "json",
  tags: "json",
  ...Object.fromEntries(PER_PORTION.map((n) => [`${n}_per_portion`, "number" as const])),
  meets_akg: "flag?",
  akg_percentage: "number",
  target_age_group: "text?",
  version: { kind: "number", default: 1 },
  parent_recipe_id: "text?",
  created_by: "text?",
  is_active: "flag",
  is_favorite: "flag",
  times_used: { kind: "number", default: 0 },
  average_rating: "number",
  created_at: "instant",
  updated_at: "instant",
});

export const recipeItemTable = defineTable<RecipeIngredient>("recipe_ingredients", {
  id: "text",
  recipe_id: "text",
  ingredient_id: "text",
  quantity: "number",
  unit: "text",
  preparation: "text?",
  notes: "text?",
  is_optional: "flag",
  order: { kind: "number", default: 0 },
});

export const rowToRecipe = recipeTable.fromRow;
export const rowToRecipeIngredient = recipeItemTable.fromRow;

const recipes = recordRepository<Recipe, NewRecipe>(recipeTable, "recipes", "ORDER BY name ASC");
const items = recordRepository<RecipeIngredient, NewRecipeIngredient>(
  recipeItemTable,
  "recipeIngredients",
  'ORDER BY "order" ASC',
);

const ACTIVE_RECIPES = "SELECT * FROM recipes WHERE is_active = 1 ORDER BY name ASC";

/** Active recipes only, by name. */
export async function listRecipes(adapter: DbAdapter = db): Promise<Recipe[]> {
  if (isSqlite(adapter)) {
    return (await adapter.select(ACTIVE_RECIPES)).map(rowToRecipe);
  }
  return (await recipes.list(adapter)).filter((r) => r.isActive);
}

/** Active or not. */
export const getRecipe = (id: string, adapter?: DbAdapter) => recipes.get(id, adapter);
/** Deleted (inactive) recipes count too. */
export const countRecipes = (adapter?: DbAdapter) => recipes.count(adapter);
export const upsertRecipe = (input: NewRecipe, adapter?: DbAdapter) =>
  recipes.upsert(input, adapter);
export const bulkUpsertRecipes = (inputs: readonly NewRecipe[], adapter?: DbAdapter) =>
  recipes.bulkUpsert(inputs, adapter);
/** One upsert per item, in the given order. */
export const upsertRecipeIngredients = (
  inputs: readonly NewRecipeIngredient[],
  adapter?: DbAdapter,
) => items.bulkUpsert(inputs, adapter);

const ITEMS_OF_RECIPE =
  'SELECT * FROM recipe_ingredients WHERE recipe_id = $1 ORDER BY "order" ASC';
const DELETE_ITEMS = "DELETE FROM recipe_ingredients WHERE recipe_id = $1";

export async function deleteRecipeIngredientsForRecipe(
  recipeId: string,
  adapter: DbAdapter = db,
): Promise<void> {
  if (isSqlite(adapter)) {
    await adapter.execute(DELETE_ITEMS, [recipeId]);
    return;
  }
  await items.store().where("recipeId").equals(recipeId).delete();
}

async function listItems(recipeId: string, adapter: DbAdapter): Promise<RecipeIngredient[]> {
  if (isSqlite(adapter)) {
    return (await adapter.select(ITEMS_OF_RECIPE, [recipeId])).map(rowToRecipeIngredient);
  }
  const stored = await items.store().where("recipeId").equals(recipeId).toArray();
  return orderRecords(stored, [["order", "asc"]]);
}

/** The recipe with its items by position, each with its ingredient when found. */
export async function getRecipeWithIngredients(
  id: string,
  adapter: DbAdapter = db,
): Promise<RecipeWithIngredients | null> {
  const recipe = await getRecipe(id, adapter);
  if (!recipe) return null;
  const list = await listItems(id, adapter);
  const joined = await Promise.all(
    list.map(async (item) => {
      const ingredient = await getIngredient(item.ingredientId, adapter);
      return ingredient ? { ...item, ingredient } : { ...item };
    }),
  );
  return { recipe, items: joined };
}

/**
 * Saves the recipe and rewrites its items as one unit: on the desktop one multi-statement
 * execute, which the host runs in one transaction, so a refused item leaves the stored recipe
 * and items as they were.
 */
export async function saveRecipeWithIngredients(
  { recipe, items: newItems }: RecipeSave,
  adapter: DbAdapter = db,
): Promise<void> {
  const now = new Date();
  if (isSqlite(adapter)) {
    const { sql, params } = batchStatements([
      { sql: recipeTable.sql.upsert, params: recipeTable.upsertParams(recipe, now) },
      { sql: DELETE_ITEMS, params: [recipe.id] },
      ...newItems.map((item) => ({
        sql: recipeItemTable.sql.upsert,
        params: recipeItemTable.upsertParams(item, now),
      })),
    ]);
    await adapter.execute(sql, params);
    return;
  }
  const recipeStore = recipes.store();
  const itemStore = items.store();
  await browserStore.transaction("rw", recipeStore, itemStore, async () => {
    const existing = await recipeStore.get(recipe.id);
    await recipeStore.put(recipeTable.storedRecord(recipe, existing, now) as Recipe & StoredRecord);
    await itemStore.where("recipeId").equals(recipe.id).delete();
    await itemStore.bulkPut(
      newItems.map(
        (item) => recipeItemTable.storedRecord(item, null, now) as RecipeIngredient & StoredRecord,
      ),
    );
  });
}

/** Hides the recipe; its row and items stay for the records that name it. */
export async function softDeleteRecipe(id: string, adapter: DbAdapter = db): Promise<void> {
  const seconds = instantToRow(new Date()) as number;
  if (isSqlite(adapter)) {
    await adapter.execute("UPDATE recipes SET is_active = 0, updated_at = $1 WHERE id = $2", [
      seconds,
      id,
    ]);
    return;
  }
  await recipes.store().update(id, { isActive: false, updatedAt: new Date(seconds * 1000) });
}

/** Sets the flag to the given value (it does not flip it). */
export async function toggleRecipeFavorite(
  id: string,
  value: boolean,
  adapter: DbAdapter = db,
): Promise<void> {
  const seconds = instantToRow(new Date()) as number;
  if (isSqlite(adapter)) {
    await adapter.execute("UPDATE recipes SET is_favorite = $1, updated_at = $2 WHERE id = $3", [
      value ? 1 : 0,
      seconds,
      id,
    ]);
    return;
  }
  await recipes.store().update(id, { isFavorite: value, updatedAt: new Date(seconds * 1000) });
}
