import { listIngredientsByIds } from "@/entities/ingredient";
import { db, type DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { recordStore, removeWrite, upsertWrite } from "@/shared/lib/record-store";
import { defineTable } from "@/shared/lib/sql-builder";
import type {
  NewRecipe,
  NewRecipeIngredient,
  Recipe,
  RecipeIngredient,
  RecipeSave,
  RecipeWithIngredients,
} from "../model/types";

const PER_PORTION = [
  "calories",
  "protein",
  "fat",
  "carbs",
  "fiber",
  "iron",
  "calcium",
  "vit_a",
  "vit_c",
  "cost",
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

// The cover image (a data address) stays out of list reads: no list shows it, and the single
// recipe carries it.
const recipes = recordRepository<Recipe, NewRecipe>(recipeTable, "recipes", "ORDER BY name ASC", {
  listOmits: ["image_url"],
});
const items = recordRepository<RecipeIngredient, NewRecipeIngredient>(
  recipeItemTable,
  "recipeIngredients",
  'ORDER BY "order" ASC',
);

/** Active recipes only, by name; without the cover image. */
export async function listRecipes(adapter: DbAdapter = db): Promise<Recipe[]> {
  return recordStore(adapter).list(recipes.kind, { where: { isActive: true } });
}

/** Active or not, with the cover image. */
export const getRecipe = (id: string, adapter?: DbAdapter) => recipes.get(id, adapter);
/** The recipes with these ids, active or not, each read once; ids not found are left out. */
export const listRecipesByIds = (ids: Iterable<string>, adapter?: DbAdapter) => recipes.getMany(ids, adapter);
/** Deleted (inactive) recipes count too. */
export const countRecipes = (adapter?: DbAdapter) => recipes.count(adapter);
export const upsertRecipe = (input: NewRecipe, adapter?: DbAdapter) => recipes.upsert(input, adapter);
export const bulkUpsertRecipes = (inputs: readonly NewRecipe[], adapter?: DbAdapter) =>
  recipes.bulkUpsert(inputs, adapter);
/** The items in the given order, as one upsert after another would leave them. */
export const upsertRecipeIngredients = (inputs: readonly NewRecipeIngredient[], adapter?: DbAdapter) =>
  items.bulkUpsert(inputs, adapter);

export async function deleteRecipeIngredientsForRecipe(recipeId: string, adapter: DbAdapter = db): Promise<void> {
  await recordStore(adapter).remove(items.kind, { recipeId });
}

/** The recipe with its items by position, each with its ingredient when found. */
export async function getRecipeWithIngredients(
  id: string,
  adapter: DbAdapter = db,
): Promise<RecipeWithIngredients | null> {
  const recipe = await getRecipe(id, adapter);
  if (!recipe) return null;
  const list = await recordStore(adapter).list(items.kind, { where: { recipeId: id } });
  const ingredients = await listIngredientsByIds(
    list.map((item) => item.ingredientId),
    adapter,
  );
  const byId = new Map(ingredients.map((i) => [i.id, i]));
  const joined = list.map((item) => {
    const ingredient = byId.get(item.ingredientId);
    return ingredient ? { ...item, ingredient } : { ...item };
  });
  return { recipe, items: joined };
}

/**
 * Saves the recipe and rewrites its items as one atomic group, so a refused item leaves the
 * stored recipe and items as they were.
 */
export async function saveRecipeWithIngredients(
  { recipe, items: newItems }: RecipeSave,
  adapter: DbAdapter = db,
): Promise<void> {
  await recordStore(adapter).atomic([
    upsertWrite(recipes.kind, recipe),
    removeWrite(items.kind, { recipeId: recipe.id }),
    ...newItems.map((item) => upsertWrite(items.kind, item)),
  ]);
}

const nowInSeconds = () => new Date(Math.floor(Date.now() / 1000) * 1000);

/** Hides the recipe; its row and items stay for the records that name it. */
export async function softDeleteRecipe(id: string, adapter: DbAdapter = db): Promise<void> {
  await recordStore(adapter).patch(recipes.kind, id, { isActive: false, updatedAt: nowInSeconds() });
}

/** Sets the flag to the given value (it does not flip it). */
export async function toggleRecipeFavorite(id: string, value: boolean, adapter: DbAdapter = db): Promise<void> {
  await recordStore(adapter).patch(recipes.kind, id, { isFavorite: value, updatedAt: nowInSeconds() });
}
