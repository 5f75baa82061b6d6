import type { RecipeWithIngredients } from "@/entities/recipe";
import { RecipeEditorLayout, type EditorFrame } from "./RecipeEditorLayout";
import { RecipeEditorProvider } from "./RecipeEditorProvider";

export function NewRecipeEditor({ Frame }: { Frame: EditorFrame }) {
  return (
    <RecipeEditorProvider mode="new">
      <RecipeEditorLayout Frame={Frame} />
    </RecipeEditorProvider>
  );
}

export function EditRecipeEditor({ initial, Frame }: { initial: RecipeWithIngredients; Frame: EditorFrame }) {
  return (
    <RecipeEditorProvider mode="edit" initial={initial}>
      <RecipeEditorLayout Frame={Frame} />
    </RecipeEditorProvider>
  );
}
