// Test-only: adapters over the real host and the referenced rows that the records of menus,
// batches, deliveries and samples need under the schema's foreign keys.
import type { DbAdapter, HostBridge } from "@/shared/db";
import { createSqliteAdapter } from "@/shared/db/sqlite-adapter";
import type { RealHost } from "./real-host";

export function bridgeOver(host: RealHost): HostBridge {
  const base = new URL(host.url);
  return {
    invoke: host.invoke,
    convertFileSrc: (abs) => `${base.protocol}//${base.host}/__photo/${encodeURIComponent(abs)}`,
  };
}

export function sqliteOver(host: RealHost): DbAdapter {
  const bridge = bridgeOver(host);
  return createSqliteAdapter(() => bridge);
}

export const REF = {
  recipe: "R-1",
  ingredient: "ING-1",
  stock: "STK-1",
  school: "SCH-1",
  menu: "DM-1",
  batch: "B-1",
} as const;

/** The rows every test of these kinds leans on, written once per database. */
export async function seedReferences(db: DbAdapter): Promise<void> {
  const t = 1_778_000_000;
  await db.execute(
    "INSERT OR IGNORE INTO recipes (id, name, category, base_serving_size, created_at, updated_at) VALUES ($1, 'Nasi Ayam', 'MAIN', 100, $2, $2)",
    [REF.recipe, t],
  );
  await db.execute(
    "INSERT OR IGNORE INTO ingredients (id, name, category, unit, storage_type, created_at, updated_at) VALUES ($1, 'Beras', 'KARBOHIDRAT', 'kg', 'DRY', $2, $2)",
    [REF.ingredient, t],
  );
  await db.execute(
    "INSERT OR IGNORE INTO ingredient_stocks (id, ingredient_id, batch_number, received_at, expiry_at, initial_quantity, remaining_quantity, unit, price_per_unit, total_cost, quality_check_passed, created_at, updated_at) VALUES ($1, $2, 'LOT-9', $3, $3, 10, 10, 'kg', 12000, 120000, 1, $3, $3)",
    [REF.stock, REF.ingredient, t],
  );
  await db.execute(
    "INSERT OR IGNORE INTO schools (id, name, level, address, student_count, contact_person_name, contact_phone, created_at, updated_at) VALUES ($1, 'SDN 1', 'SD', 'Jl. A', 300, 'Bu Ani', '0812', $2, $2)",
    [REF.school, t],
  );
  await db.execute(
    "INSERT OR IGNORE INTO daily_menus (id, date, recipe_id, planned_portions, status, created_at, updated_at) VALUES ($1, $2, $3, 300, 'DRAFT', $2, $2)",
    [REF.menu, t, REF.recipe],
  );
}
