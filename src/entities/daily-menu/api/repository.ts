import { listRecipesByIds, type Recipe } from "@/entities/recipe";
import { db, type DbAdapter } from "@/shared/db";
import { joinReferenced, type LookupMany } from "@/shared/lib/record-join";
import { recordRepository } from "@/shared/lib/record-repository";
import { defineTable } from "@/shared/lib/sql-builder";
import type { DailyMenu, NewDailyMenu } from "../model/types";

export const dailyMenuTable = defineTable<DailyMenu>("daily_menus", {
  id: "text",
  // A menu reads its day and times as stored; only the approval time reads 0 as none.
  date: "instant",
  recipe_id: "text",
  planned_portions: "number",
  actual_portions: "number",
  status: { kind: "text", default: "DRAFT" },
  notes: "text?",
  approved_at: "instant?",
  approved_by: "text?",
  created_at: "instant",
  updated_at: "instant",
});

export const rowToDailyMenu = dailyMenuTable.fromRow;

const menus = recordRepository<DailyMenu, NewDailyMenu>(dailyMenuTable, "dailyMenus", "ORDER BY date DESC");

export interface DailyMenuWithRecipe {
  menu: DailyMenu;
  recipe?: Recipe;
}

/** Latest day first. */
export const listMenus = (adapter?: DbAdapter) => menus.list(adapter);
export const countMenus = (adapter?: DbAdapter) => menus.count(adapter);
export const upsertMenu = (input: NewDailyMenu, adapter?: DbAdapter) => menus.upsert(input, adapter);
/** One row after another, no transaction: the first failure stops the loop. */
export const bulkUpsertMenus = (inputs: readonly NewDailyMenu[], adapter?: DbAdapter) =>
  menus.bulkUpsert(inputs, adapter);

/** Each menu with its recipe, each distinct recipe read once; a recipe not found is left out. */
export async function listMenusWithRecipe(
  adapter: DbAdapter = db,
  lookup: LookupMany<Recipe> = (ids) => listRecipesByIds(ids, adapter),
): Promise<DailyMenuWithRecipe[]> {
  return joinReferenced(await listMenus(adapter), "menu", (m) => m.recipeId, "recipe", lookup);
}
