import type { DbAdapter } from "@/shared/db";
export {
  type NewRecipe,
  type NewRecipeIngredient,
  type Recipe,
  type RecipeIngredient,
  recipeKeys,
  type RecipeSave,
  type RecipeWithIngredients,
} from "./model/types";
export {
  AGE_GROUP_LABEL,
  AGE_GROUPS,
  type AgeGroup,
  CATEGORY_LABEL,
  DIFFICULTIES,
  type Difficulty,
  RECIPE_CATEGORIES,
  type RecipeCategory,
} from "./model/enums";
export {
  bulkUpsertRecipes,
  countRecipes,
  deleteRecipeIngredientsForRecipe,
  getRecipe,
  getRecipeWithIngredients,
  listRecipes,
  listRecipesByIds,
  recipeItemTable,
  recipeTable,
  rowToRecipe,
  rowToRecipeIngredient,
  saveRecipeWithIngredients,
  softDeleteRecipe,
  toggleRecipeFavorite,
  upsertRecipe,
  upsertRecipeIngredients,
} from "./api/repository";
export {
  useDeleteRecipe,
  useRecipe,
  useRecipes,
  useRecipeWithIngredients,
  useToggleRecipeFavorite,
  useUpsertRecipeWithIngredients,
} from "./api/queries";
export { parseSteps, parseTags } from "./lib/parse";
// The demo data loads only on a start that finds the table empty.
export const seedRecipesIfEmpty = (adapter?: DbAdapter, count?: number): Promise<void> =>
  import("./lib/seed").then((m) => m.seedRecipesIfEmpty(adapter, count));
