import type { DbAdapter } from "@/shared/db";
export {
  type Ingredient,
  ingredientKeys,
  type NewIngredient,
} from "./model/types";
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
export {
  useDeleteIngredient,
  useIngredients,
  useIngredientsByIds,
  useUpsertIngredient,
} from "./api/queries";
// The demo data loads only on a start that finds the table empty.
export const seedIngredientsIfEmpty = (adapter?: DbAdapter, count?: number): Promise<void> =>
  import("./lib/seed").then((m) => m.seedIngredientsIfEmpty(adapter, count));
