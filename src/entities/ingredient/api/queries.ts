import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { ingredientKeys, type NewIngredient } from "../model/types";
import { deleteIngredient, listIngredients, listIngredientsByIds, upsertIngredient } from "./repository";

// Recipes and stock lots show their ingredients.
const INGREDIENT_CHANGES = [ingredientKeys.all, ["recipe"], ["ingredient-stock"]] as const;

export function useIngredients() {
  return useQuery({ queryKey: ingredientKeys.lists(), queryFn: () => listIngredients() });
}

/** The ingredients with these ids (sorted, no repeats, for one cache entry per set). */
export function useIngredientsByIds(ids: readonly string[]) {
  const key = [...new Set(ids)].sort();
  return useQuery({
    queryKey: ingredientKeys.byIds(key),
    queryFn: () => listIngredientsByIds(key),
    enabled: key.length > 0,
  });
}

export function useUpsertIngredient() {
  return useInvalidatingMutation((input: NewIngredient) => upsertIngredient(input), INGREDIENT_CHANGES);
}

export function useDeleteIngredient() {
  return useInvalidatingMutation((id: string) => deleteIngredient(id), INGREDIENT_CHANGES);
}
