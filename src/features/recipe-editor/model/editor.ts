import type { Ingredient } from "@/entities/ingredient";
import {
  parseSteps,
  parseTags,
  type AgeGroup,
  type Difficulty,
  type NewRecipe,
  type NewRecipeIngredient,
  type Recipe,
  type RecipeCategory,
  type RecipeSave,
  type RecipeWithIngredients,
} from "@/entities/recipe";
import { AKG_COMPLIANCE_THRESHOLD, akgPercentage } from "@/shared/constants/akg";
import { rand36, recipeItemId, type IdSources } from "@/shared/lib/ids";
import { roundHalfUp } from "@/shared/lib/round";

export interface RecipeEditorFormState {
  name: string;
  description: string;
  category: RecipeCategory;
  cuisine: string;
  targetAgeGroup: AgeGroup;
  baseServingSize: number;
  prepTime: number;
  cookTime: number;
  difficulty: Difficulty;
  tags: string[];
  steps: string[];
  imageDataUrl: string | null;
}

/** One line of the ingredient list; preparation and the optional flag ride along unseen. */
export interface DraftItem {
  tempId: string;
  ingredientId: string;
  quantity: number;
  notes: string;
  preparation: string | null;
  isOptional: boolean;
}

export interface NutritionTotals {
  kcal: number;
  p: number;
  f: number;
  c: number;
  iron: number;
  ca: number;
  vitA: number;
  vitC: number;
  cost: number;
}

export const EMPTY_DEFAULTS: RecipeEditorFormState = {
  name: "",
  description: "",
  category: "MAKANAN_UTAMA",
  cuisine: "Indonesia",
  targetAgeGroup: "SD",
  baseServingSize: 20,
  prepTime: 15,
  cookTime: 30,
  difficulty: "EASY",
  tags: ["halal"],
  steps: [""],
  imageDataUrl: null,
};

export function newTempId(sources: IdSources = {}): string {
  const now = (sources.now ?? (() => new Date()))();
  return `tmp-${now.getTime()}-${rand36(5, sources)}`;
}

export function newEditorForm(): RecipeEditorFormState {
  return { ...EMPTY_DEFAULTS, tags: [...EMPTY_DEFAULTS.tags], steps: [...EMPTY_DEFAULTS.steps] };
}

export function formFromRecipe(r: Recipe): RecipeEditorFormState {
  const steps = parseSteps(r.steps);
  return {
    name: r.name,
    description: r.description ?? "",
    category: r.category,
    cuisine: r.cuisine ?? "Indonesia",
    targetAgeGroup: r.targetAgeGroup ?? "SD",
    baseServingSize: r.baseServingSize,
    prepTime: r.prepTimeMinutes ?? 0,
    cookTime: r.cookTimeMinutes ?? 0,
    difficulty: r.difficulty ?? "EASY",
    tags: parseTags(r.tags),
    steps: steps.length > 0 ? steps : [""],
    imageDataUrl: r.imageUrl ?? null,
  };
}

export function itemsFromRecipe(items: RecipeWithIngredients["items"]): DraftItem[] {
  return [...items]
    .sort((a, b) => a.order - b.order)
    .map((it) => ({
      tempId: newTempId(),
      ingredientId: it.ingredientId,
      quantity: it.quantity,
      notes: it.notes ?? "",
      preparation: it.preparation,
      isOptional: it.isOptional,
    }));
}

export function newDraftItem(ingredientId: string): DraftItem {
  return { tempId: newTempId(), ingredientId, quantity: 1, notes: "", preparation: null, isOptional: false };
}

export const ZERO_TOTALS: NutritionTotals = {
  kcal: 0,
  p: 0,
  f: 0,
  c: 0,
  iron: 0,
  ca: 0,
  vitA: 0,
  vitC: 0,
  cost: 0,
};

/** One line's nutrients and cost; fibre is not computed. */
export function calcItem(ing: Ingredient | undefined, quantity: number): NutritionTotals {
  if (!ing || !Number.isFinite(quantity) || quantity <= 0) return { ...ZERO_TOTALS };
  // Without grams per unit (pieces, boxes) a line adds cost but no nutrients.
  const factor = ((ing.baseUnitInGrams ?? 0) * quantity) / 100;
  const n = (v: number | null) => (v ?? 0) * factor;
  return {
    kcal: n(ing.caloriesPer100g),
    p: n(ing.proteinPer100g),
    f: n(ing.fatPer100g),
    c: n(ing.carbsPer100g),
    iron: n(ing.ironPer100g),
    ca: n(ing.calciumPer100g),
    vitA: n(ing.vitAPer100g),
    vitC: n(ing.vitCPer100g),
    cost: (ing.averagePricePerUnit ?? 0) * quantity,
  };
}

const KEYS = Object.keys(ZERO_TOTALS) as (keyof NutritionTotals)[];

export function sumTotals(
  items: readonly Pick<DraftItem, "ingredientId" | "quantity">[],
  ingMap: ReadonlyMap<string, Ingredient>,
): NutritionTotals {
  const totals = { ...ZERO_TOTALS };
  for (const it of items) {
    const line = calcItem(ingMap.get(it.ingredientId), it.quantity);
    for (const k of KEYS) totals[k] += line[k];
  }
  return totals;
}

/** A base of 0 or less counts as one portion. */
export const portionsOf = (baseServingSize: number) => (baseServingSize > 0 ? baseServingSize : 1);

export function perPortionOf(totals: NutritionTotals, portions: number): NutritionTotals {
  const out = { ...ZERO_TOTALS };
  for (const k of KEYS) out[k] = totals[k] / portions;
  return out;
}

export function scoreOf(perPortion: NutritionTotals, ageGroup: AgeGroup) {
  const akgPercent = akgPercentage(
    { kcal: perPortion.kcal, protein: perPortion.p, iron: perPortion.iron, vitA: perPortion.vitA },
    ageGroup,
  );
  return { akgPercent, meetsAKG: akgPercent >= AKG_COMPLIANCE_THRESHOLD };
}

/** The per-portion values as stored: halves upward, to the decimals each column keeps. */
export function storedPerPortion(pp: NutritionTotals) {
  return {
    caloriesPerPortion: roundHalfUp(pp.kcal, 1),
    proteinPerPortion: roundHalfUp(pp.p, 1),
    fatPerPortion: roundHalfUp(pp.f, 1),
    carbsPerPortion: roundHalfUp(pp.c, 1),
    ironPerPortion: roundHalfUp(pp.iron, 2),
    calciumPerPortion: roundHalfUp(pp.ca, 0),
    vitAPerPortion: roundHalfUp(pp.vitA, 0),
    vitCPerPortion: roundHalfUp(pp.vitC, 1),
    costPerPortion: roundHalfUp(pp.cost, 0),
  };
}

/** Lower case, runs of white space as one underscore. */
export function normaliseTag(text: string): string {
  return text.trim().toLowerCase().replace(/\s+/g, "_");
}

/** The tag list after adding `text`; unchanged for an empty or repeated tag. */
export function withTag(tags: readonly string[], text: string): string[] {
  const tag = normaliseTag(text);
  if (tag === "" || tags.includes(tag)) return [...tags];
  return [...tags, tag];
}

// Field entries: an empty, non-numeric or negative entry counts as the field's floor.
function wholeAtLeast(text: string, floor: number, emptyAs: number): number {
  const n = Number(text);
  if (text.trim() === "" || !Number.isFinite(n)) return emptyAs;
  const whole = Math.trunc(n);
  return whole < floor ? emptyAs : whole;
}
/** "Porsi Dasar": whole portions ≥ 1; empty, zero, negative or non-numeric → 1. */
export const parseBaseServing = (text: string) => wholeAtLeast(text, 1, 1);
/** Prep and cook minutes: whole ≥ 0; empty, negative or non-numeric → 0. */
export const parseMinutes = (text: string) => wholeAtLeast(text, 0, 0);
/** A line quantity ≥ 0; empty, negative or non-numeric → 0. */
export function parseQuantity(text: string): number {
  const n = Number(text);
  if (text.trim() === "" || !Number.isFinite(n) || n < 0) return 0;
  return n;
}

export const CATALOGUE_NOT_LOADED = "Gagal simpan. Katalog bahan belum termuat, gizi dan biaya belum bisa dihitung.";

/**
 * Why a save may not run, or null. Lines are computed from the catalogue, so without it a
 * save would overwrite the stored nutrition and cost with zeros.
 */
export function saveRefusal(
  form: Pick<RecipeEditorFormState, "name">,
  itemCount: number,
  catalogueLoaded: boolean,
): string | null {
  if (form.name.trim() === "") return "Nama resep wajib diisi";
  if (itemCount === 0) return "Tambah minimal 1 bahan baku";
  if (!catalogueLoaded) return CATALOGUE_NOT_LOADED;
  return null;
}

const orNull = (text: string) => (text.trim() === "" ? null : text.trim());

/** The record and items one save writes. `id` is made by the caller, once per save. */
export function buildRecipeSave(args: {
  id: string;
  form: RecipeEditorFormState;
  items: readonly DraftItem[];
  ingMap: ReadonlyMap<string, Ingredient>;
  existing: Recipe | undefined;
  now: Date;
}): RecipeSave {
  const { id, form, items, ingMap, existing, now } = args;
  const totals = sumTotals(items, ingMap);
  const perPortion = perPortionOf(totals, portionsOf(form.baseServingSize));
  const { akgPercent, meetsAKG } = scoreOf(perPortion, form.targetAgeGroup);
  const steps = form.steps.map((s) => s.trim()).filter((s) => s !== "");
  const total = form.prepTime + form.cookTime;
  const recipe: NewRecipe = {
    id,
    name: form.name.trim(),
    description: orNull(form.description),
    category: form.category,
    cuisine: orNull(form.cuisine),
    imageUrl: form.imageDataUrl ?? null,
    baseServingSize: form.baseServingSize,
    prepTimeMinutes: form.prepTime === 0 ? null : form.prepTime,
    cookTimeMinutes: form.cookTime === 0 ? null : form.cookTime,
    totalTimeMinutes: total === 0 ? null : total,
    difficulty: form.difficulty,
    steps: steps.length === 0 ? null : JSON.stringify(steps),
    tags: form.tags.length === 0 ? null : JSON.stringify(form.tags),
    ...storedPerPortion(perPortion),
    fiberPerPortion: existing ? existing.fiberPerPortion : null,
    meetsAKG,
    akgPercentage: akgPercent,
    targetAgeGroup: form.targetAgeGroup,
    version: existing ? existing.version + 1 : 1,
    parentRecipeId: existing ? existing.parentRecipeId : null,
    createdBy: existing ? existing.createdBy : null,
    isFavorite: existing ? existing.isFavorite : false,
    timesUsed: existing ? existing.timesUsed : 0,
    averageRating: existing ? existing.averageRating : null,
    createdAt: existing ? existing.createdAt : now,
    isActive: true,
    updatedAt: now,
  };
  const rows: NewRecipeIngredient[] = items.map((it, i) => ({
    id: recipeItemId(id, i + 1),
    recipeId: id,
    ingredientId: it.ingredientId,
    quantity: it.quantity,
    unit: ingMap.get(it.ingredientId)?.unit ?? "kg",
    preparation: it.preparation,
    notes: it.notes === "" ? null : it.notes,
    isOptional: it.isOptional,
    order: i + 1,
  }));
  return { recipe, items: rows };
}
