import type { DbAdapter } from "@/shared/db";
export { type Ingredient, ingredientKeys, type NewIngredient, NO_NUTRIENTS, type NutrientField } from "./model/types";
export {
  CATEGORY_LABEL,
  INGREDIENT_CATEGORIES,
  INGREDIENT_UNITS,
  type IngredientCategory,
  type IngredientUnit,
  STORAGE_LABEL,
  STORAGE_TYPES,
  type StorageType,
} from "./model/enums";
export {
  bulkUpsertIngredients,
  countIngredients,
  deleteIngredient,
  getIngredient,
  ingredientInUseMessage,
  ingredientTable,
  listIngredients,
  listIngredientsByIds,
  rowToIngredient,
  upsertIngredient,
} from "./api/repository";
export { useDeleteIngredient, useIngredients, useIngredientsByIds, useUpsertIngredient } from "./api/queries";
// The demo data loads only on a start that finds the table empty (`load` fetches it ahead).
const demoSet = () => import("./lib/seed");
export const seedIngredientsIfEmpty = Object.assign(
  (adapter?: DbAdapter, count?: number): Promise<void> =>
    demoSet().then((m) => m.seedIngredientsIfEmpty(adapter, count)),
  { load: demoSet },
);
