import type { Recipe, RecipeCategory } from "@/entities/recipe";

export interface BankFilter {
  favouritesOnly: boolean;
  search: string;
}

/** Favourites first, then the search over name and id; rows keep the list's order. */
export function bankRows(list: readonly Recipe[], { favouritesOnly, search }: BankFilter): Recipe[] {
  const q = search.trim().toLowerCase();
  return list
    .filter((r) => !favouritesOnly || r.isFavorite)
    .filter((r) => q === "" || r.name.toLowerCase().includes(q) || r.id.toLowerCase().includes(q));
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
