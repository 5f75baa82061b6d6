import { NewRecipeEditor } from "@/features/recipe-editor";
import { Screen } from "@/widgets/app-shell";

export default function RecipeNewPage() {
  return <NewRecipeEditor Frame={Screen} />;
}
