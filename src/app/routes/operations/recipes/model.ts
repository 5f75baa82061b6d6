import { filterByText, searchTexts } from "@/shared/lib/text-search";
import type { Recipe, RecipeCategory } from "@/entities/recipe";

export interface BankFilter {
  favouritesOnly: boolean;
  search: string;
}

/** Each recipe's searchable texts: name and id. */
export const bankSearchTexts = (list: readonly Recipe[]) => searchTexts(list, (r) => [r.name, r.id]);

/** Favourites first, then the search over name and id; rows keep the list's order. */
export function bankRows(
  list: readonly Recipe[],
  { favouritesOnly, search }: BankFilter,
  texts: readonly string[] = bankSearchTexts(list),
): Recipe[] {
  return filterByText(list, texts, search, favouritesOnly ? (r) => r.isFavorite : undefined);
}

export const favouriteCount = (list: readonly Recipe[]) => list.filter((r) => r.isFavorite).length;

/** Per category present, in the order each first occurs in the list. */
export function categoryCounts(list: readonly Recipe[]): [RecipeCategory, number][] {
  const counts = new Map<RecipeCategory, number>();
  for (const r of list) counts.set(r.category, (counts.get(r.category) ?? 0) + 1);
  return [...counts];
}

export type BankEmpty = "none" | "favourites" | "search" | null;

/** Which empty state the table shows, the first that applies. */
export function bankEmptyState(total: number, rows: number, favouritesOnly: boolean): BankEmpty {
  if (rows > 0) return null;
  if (total === 0) return "none";
  if (favouritesOnly) return "favourites";
  return "search";
}

/** The AKG pill: none without a score; green exactly when the recipe meets the requirement. */
export function akgPillTone(r: Pick<Recipe, "akgPercentage" | "meetsAKG">): "green" | "amber" | null {
  if (r.akgPercentage === null) return null;
  return r.meetsAKG === true ? "green" : "amber";
}
