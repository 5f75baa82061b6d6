import { isSqlite, type DbAdapter } from "@/shared/db";

/** The table each seeding step fills (its count is the kind's count operation: every row). */
export const SEED_TABLES = {
  sppg: "sppg",
  schools: "schools",
  suppliers: "suppliers",
  ingredients: "ingredients",
  recipes: "recipes",
  stocks: "ingredient_stocks",
  menus: "daily_menus",
  staff: "staff",
  batches: "production_batches",
  distributions: "distributions",
  samples: "sample_banks",
  transactions: "transactions",
} as const;

export type SeedName = keyof typeof SEED_TABLES;

/**
 * The row count of every seeded table in one host call, or null where counting costs no host
 * call (the browser store): each step then counts its own table.
 */
export async function readSeedCounts(adapter: DbAdapter): Promise<Record<SeedName, number> | null> {
  if (!isSqlite(adapter)) return null;
  const names = Object.keys(SEED_TABLES) as SeedName[];
  const [row] = await adapter.select(
    `SELECT ${names.map((n) => `(SELECT COUNT(*) FROM ${SEED_TABLES[n]}) AS ${n}`).join(", ")}`,
  );
  return Object.fromEntries(names.map((n) => [n, Number(row?.[n] ?? 0)])) as Record<SeedName, number>;
}
