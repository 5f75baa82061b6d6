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
export { seedIngredientsIfEmpty } from "./lib/seed";
