import { INGREDIENT_CATEGORIES, type Ingredient, type IngredientCategory } from "@/entities/ingredient";
import { formatRupiah } from "@/shared/lib/format";
import { filterByText, searchTexts } from "@/shared/lib/text-search";

export type CatalogueChip = "ALL" | Exclude<IngredientCategory, "AIR">;

/** Water has no chip: it is reached through "Semua" or the search. */
export const CATALOGUE_CHIPS: readonly CatalogueChip[] = [
  "ALL",
  ...INGREDIENT_CATEGORIES.filter((c): c is Exclude<IngredientCategory, "AIR"> => c !== "AIR"),
];

/** Counts per category over the whole list, "ALL" being the list's length. */
export function chipCounts(list: readonly Ingredient[]): Record<CatalogueChip, number> {
  const counts = Object.fromEntries(CATALOGUE_CHIPS.map((c) => [c, 0])) as Record<CatalogueChip, number>;
  counts.ALL = list.length;
  for (const ing of list) if (ing.category !== "AIR") counts[ing.category] += 1;
  return counts;
}

/** Each ingredient's searchable text: name, id and stored alias text, as one line. */
export const catalogueSearchTexts = (list: readonly Ingredient[]) =>
  searchTexts(list, (ing) => [`${ing.name} ${ing.id} ${ing.alternativeNames ?? ""}`]);

/** Rows of the active chip whose name, id or stored alias text holds the search. */
export function filterCatalogue(
  list: readonly Ingredient[],
  chip: CatalogueChip,
  search: string,
  texts: readonly string[] = catalogueSearchTexts(list),
): Ingredient[] {
  return filterByText(list, texts, search, chip === "ALL" ? undefined : (ing) => ing.category === chip);
}

const MISSING = "—";

export const priceCell = (v: number | null) => (v === null || v === 0 ? MISSING : formatRupiah(v));
export const kcalCell = (v: number | null) => (v === null || v === 0 ? MISSING : `${v} kcal`);
export const proteinCell = (v: number | null) => (v === null ? MISSING : `${v}g`);
