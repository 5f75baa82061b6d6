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
  recipesQuery,
  useDeleteRecipe,
  useRecipe,
  useRecipes,
  useRecipeWithIngredients,
  useToggleRecipeFavorite,
  useUpsertRecipeWithIngredients,
} from "./api/queries";
export { parseSteps, parseTags } from "./lib/parse";
// The demo data loads only on a start that finds the table empty (`load` fetches it ahead).
const demoSet = () => import("./lib/seed");
export const seedRecipesIfEmpty = Object.assign(
  (adapter?: DbAdapter, count?: number): Promise<void> => demoSet().then((m) => m.seedRecipesIfEmpty(adapter, count)),
  { load: demoSet },
);
