import { browserStore, db, isSqlite, storeTable, type DbAdapter } from "@/shared/db";
import { countFrom, defineTable } from "@/shared/lib/sql-builder";
import { orderRecords, upsertStoreRecord } from "@/shared/lib/store-records";
import type { DailyMenu, NewDailyMenu } from "../model/types";
import { getRecipe, type RecipeRef } from "./refs";

export const dailyMenuTable = defineTable<DailyMenu>(
  "daily_menus",
  {
    id: "text",
    date: "instant",
    recipe_id: "text",
    planned_portions: "number",
    actual_portions: "number",
    status: "text",
    notes: "text",
    approved_at: "instant?",
    approved_by: "text",
    created_at: "instant",
    updated_at: "instant",
  },
  { order: "ORDER BY date DESC" },
);

export const rowToDailyMenu = dailyMenuTable.fromRow;

type Stored = DailyMenu & { [key: string]: unknown };
const menus = () => storeTable<Stored>(browserStore, "dailyMenus");

export interface DailyMenuWithRecipe {
  menu: DailyMenu;
  recipe?: RecipeRef;
}

export async function listMenus(adapter: DbAdapter = db): Promise<DailyMenu[]> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(dailyMenuTable.sql.list());
    return rows.map(rowToDailyMenu);
  }
  return orderRecords(await menus().toArray(), "date", "DESC");
}

export async function listMenusWithRecipe(
  adapter: DbAdapter = db,
  lookup: (id: string) => Promise<RecipeRef | undefined> = (id) => getRecipe(id, adapter),
): Promise<DailyMenuWithRecipe[]> {
  const list = await listMenus(adapter);
  const recipes = await Promise.all(list.map((m) => lookup(m.recipeId)));
  return list.map((menu, i) => (recipes[i] ? { menu, recipe: recipes[i] } : { menu }));
}

export async function countMenus(adapter: DbAdapter = db): Promise<number> {
  if (isSqlite(adapter)) return countFrom(await adapter.select(dailyMenuTable.sql.count));
  return menus().count();
}

export async function upsertMenu(input: NewDailyMenu, adapter: DbAdapter = db): Promise<void> {
  const record = { ...input, status: input.status ?? "DRAFT" };
  if (isSqlite(adapter)) {
    await adapter.execute(dailyMenuTable.sql.upsert, dailyMenuTable.upsertParams(record));
    return;
  }
  await upsertStoreRecord(browserStore, "dailyMenus", dailyMenuTable, record);
}

/** One row after another, no transaction: the first failure stops the loop. */
export async function bulkUpsertMenus(inputs: readonly NewDailyMenu[], adapter: DbAdapter = db): Promise<void> {
  for (const input of inputs) await upsertMenu(input, adapter);
}
