import type { Ingredient } from "@/entities/ingredient";
import type { NewRecord } from "@/shared/lib/record-repository";
import type { AgeGroup, Difficulty, RecipeCategory } from "./enums";

export interface Recipe {
  id: string;
  name: string;
  description: string | null;
  category: RecipeCategory;
  cuisine: string | null;
  /** The cover image's data address; absent in list reads (read the single recipe for it). */
  imageUrl?: string | null;
  /** Portions of one base batch: the quantity basis of the items. */
  baseServingSize: number;
  prepTimeMinutes: number | null;
  cookTimeMinutes: number | null;
  totalTimeMinutes: number | null;
  difficulty: Difficulty | null;
  /** JSON list text; read with parseSteps. */
  steps: string | null;
  /** JSON list text; read with parseTags. */
  tags: string | null;
  caloriesPerPortion: number | null;
  proteinPerPortion: number | null;
  fatPerPortion: number | null;
  carbsPerPortion: number | null;
  fiberPerPortion: number | null;
  ironPerPortion: number | null;
  calciumPerPortion: number | null;
  vitAPerPortion: number | null;
  vitCPerPortion: number | null;
  costPerPortion: number | null;
  /** null: not assessed. */
  meetsAKG: boolean | null;
  akgPercentage: number | null;
  targetAgeGroup: AgeGroup | null;
  version: number;
  parentRecipeId: string | null;
  createdBy: string | null;
  /** false: deleted, hidden from the list. */
  isActive: boolean;
  isFavorite: boolean;
  timesUsed: number;
  averageRating: number | null;
  createdAt: Date;
  updatedAt: Date;
}

/** Version defaults to 1, times used to 0. */
export type NewRecipe = NewRecord<Recipe, "version" | "timesUsed">;

export interface RecipeIngredient {
  /** "RI-" + recipe id + "-" + position from 1. */
  id: string;
  recipeId: string;
  ingredientId: string;
  /** Amount for one base batch, in the ingredient's unit. */
  quantity: number;
  unit: string;
  preparation: string | null;
  notes: string | null;
  isOptional: boolean;
  order: number;
}

/** Every field given by the caller; order defaults to 0. */
export type NewRecipeIngredient = Omit<RecipeIngredient, "order"> & { order?: number | null };

export interface RecipeWithIngredients {
  recipe: Recipe;
  items: (RecipeIngredient & { ingredient?: Ingredient })[];
}

export interface RecipeSave {
  recipe: NewRecipe;
  items: readonly NewRecipeIngredient[];
}

export const recipeKeys = {
  all: ["recipe"] as const,
  lists: () => ["recipe", "list"] as const,
  details: () => ["recipe", "detail"] as const,
  detail: (id: string) => ["recipe", "detail", id] as const,
  withIngredients: (id: string) => ["recipe", "detail", id, "with-ingredients"] as const,
  count: () => ["recipe", "count"] as const,
};
