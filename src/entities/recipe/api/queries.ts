import { queryOptions, useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { recipeKeys, type RecipeSave } from "../model/types";
import {
  getRecipe,
  getRecipeWithIngredients,
  listRecipes,
  saveRecipeWithIngredients,
  softDeleteRecipe,
  toggleRecipeFavorite,
} from "./repository";

// Menus, batches and samples show recipe names.
const RECIPE_CHANGES = [recipeKeys.all, ["daily-menu"], ["production-batch"], ["sample-bank"]] as const;

/** The active recipes' list read, shared by the hook and whoever warms it ahead of a screen. */
export const recipesQuery = () => queryOptions({ queryKey: recipeKeys.lists(), queryFn: () => listRecipes() });

export function useRecipes() {
  return useQuery(recipesQuery());
}

export function useRecipe(id: string | null | undefined) {
  return useQuery({
    queryKey: recipeKeys.detail(id ?? ""),
    queryFn: () => getRecipe(id as string),
    enabled: Boolean(id),
  });
}

export function useRecipeWithIngredients(id: string | null | undefined) {
  return useQuery({
    queryKey: recipeKeys.withIngredients(id ?? ""),
    queryFn: () => getRecipeWithIngredients(id as string),
    enabled: Boolean(id),
  });
}

// The recipe changes are the only ones with a mutation key, so the only ones audited.
export function useUpsertRecipeWithIngredients() {
  return useInvalidatingMutation((save: RecipeSave) => saveRecipeWithIngredients(save), RECIPE_CHANGES, [
    "recipe",
    "upsert-with-ingredients",
  ]);
}

export function useDeleteRecipe() {
  return useInvalidatingMutation((id: string) => softDeleteRecipe(id), RECIPE_CHANGES, ["recipe", "delete"]);
}

export function useToggleRecipeFavorite() {
  return useInvalidatingMutation(
    ({ id, value }: { id: string; value: boolean }) => toggleRecipeFavorite(id, value),
    RECIPE_CHANGES,
    ["recipe", "toggle-favorite"],
  );
}
