export { NewRecipeEditor, EditRecipeEditor } from "./ui/editors";
export { RecipeEditorLayout, HeaderActions, Modals, type EditorFrame } from "./ui/RecipeEditorLayout";
export { RecipeEditorProvider, useRecipeEditor } from "./ui/RecipeEditorProvider";
export type {
  RecipeEditorActions,
  RecipeEditorContextValue,
  RecipeEditorMeta,
  RecipeEditorUiState,
} from "./ui/RecipeEditorProvider";
export { DIFFICULTY_LABEL } from "./ui/cards";
export {
  EMPTY_DEFAULTS,
  calcItem,
  sumTotals,
  portionsOf,
  perPortionOf,
  scoreOf,
  storedPerPortion,
  buildRecipeSave,
  type DraftItem,
  type NutritionTotals,
  type RecipeEditorFormState,
} from "./model/editor";
