import { browserStore, db, type DbAdapter } from "@/shared/db";
import { lookupById } from "@/shared/lib/store-records";

// Stand-in for the recipe kind's own `getRecipe`: reads the row by id, fields by name only.
export type RecipeRef = { id: string } & Record<string, unknown>;

export function getRecipe(id: string, adapter: DbAdapter = db): Promise<RecipeRef | undefined> {
  return lookupById(adapter, browserStore, "recipes", "recipes", id);
}
