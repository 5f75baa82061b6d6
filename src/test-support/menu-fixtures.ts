import type { DailyMenu, DailyMenuWithRecipe } from "@/entities/daily-menu";
import type { Recipe } from "@/entities/recipe";
import { recipeFixture } from "./master-record-fixtures";

const STAMP = new Date(2026, 0, 1);

/** A stored recipe (as read back) with the given fields. */
export const storedRecipe = (id: string, patch: Partial<Recipe> = {}): Recipe => ({
  ...recipeFixture(id),
  version: 1,
  timesUsed: 0,
  createdAt: STAMP,
  updatedAt: STAMP,
  ...patch,
});

/** A stored menu (as read back) with the given fields. */
export const storedMenu = (id: string, patch: Partial<DailyMenu> = {}): DailyMenu => ({
  id,
  date: new Date(2026, 4, 11),
  recipeId: "R-1",
  plannedPortions: 2500,
  actualPortions: null,
  status: "DRAFT",
  notes: null,
  approvedAt: null,
  approvedBy: null,
  createdAt: STAMP,
  updatedAt: STAMP,
  ...patch,
});

/** A menu joined with its recipe (absent recipe: left out, as the join does). */
export const menuRow = (menu: Partial<DailyMenu> & { id: string }, recipe?: Recipe): DailyMenuWithRecipe =>
  recipe
    ? { menu: storedMenu(menu.id, { recipeId: recipe.id, ...menu }), recipe }
    : { menu: storedMenu(menu.id, menu) };
