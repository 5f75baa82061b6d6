/**
 * The start-up's steps, wired to the modules that own them.
 */
import { startAutoSync } from "@/entities/audit-log";
import { seedMenusIfEmpty } from "@/entities/daily-menu";
import { seedDistributionsIfEmpty } from "@/entities/distribution";
import { seedIngredientsIfEmpty } from "@/entities/ingredient";
import { seedStocksIfEmpty } from "@/entities/ingredient-stock";
import { seedBatchesIfEmpty } from "@/entities/production-batch";
import { seedRecipesIfEmpty } from "@/entities/recipe";
import { seedSamplesIfEmpty } from "@/entities/sample-bank";
import { seedSchoolsIfEmpty } from "@/entities/sekolah";
import { seedSppgIfEmpty } from "@/entities/sppg";
import { seedStaffIfEmpty } from "@/entities/staff";
import { seedSuppliersIfEmpty } from "@/entities/supplier";
import { seedTransactionsIfEmpty } from "@/entities/transaction";
import { isSeedSkipped } from "@/features/backup/lib/seed-skip";
import { db, type DbAdapter } from "@/shared/db";
import { initPhotoStorage } from "@/shared/lib/photo-storage";
import { readSeedCounts } from "./seed-counts";
import type { AfterReady, SeedStep, StartupSteps } from "./startup";

export { initPhotoStorage };

// Demo data, one function per kind (entities/<kind>/lib/seed), each loading its set only when
// its table is empty: a later start never fetches them.
export {
  seedSppgIfEmpty,
  seedSchoolsIfEmpty,
  seedSuppliersIfEmpty,
  seedIngredientsIfEmpty,
  seedRecipesIfEmpty,
  seedStocksIfEmpty,
  seedMenusIfEmpty,
  seedStaffIfEmpty,
  seedBatchesIfEmpty,
  seedDistributionsIfEmpty,
  seedSamplesIfEmpty,
  seedTransactionsIfEmpty,
};

// Sync worker and automatic backup; the backup's code (its first run is 30 s away) loads
// after the first screen.
export { startAutoSync };
export const startAutoBackup = () => import("@/features/backup/lib/autoBackup").then((m) => m.startAutoBackup());

// The start-empty choice is the backup settings' own.
export { isSeedSkipped };

/** Order follows the references between tables. */
export function seedSteps(adapter?: DbAdapter): SeedStep[] {
  return [
    { name: "sppg", run: (n) => seedSppgIfEmpty(adapter, n), load: seedSppgIfEmpty.load },
    { name: "schools", run: (n) => seedSchoolsIfEmpty(adapter, n), load: seedSchoolsIfEmpty.load },
    { name: "suppliers", run: (n) => seedSuppliersIfEmpty(adapter, n), load: seedSuppliersIfEmpty.load },
    { name: "ingredients", run: (n) => seedIngredientsIfEmpty(adapter, n), load: seedIngredientsIfEmpty.load },
    { name: "recipes", run: (n) => seedRecipesIfEmpty(adapter, n), load: seedRecipesIfEmpty.load },
    { name: "stocks", run: (n) => seedStocksIfEmpty(adapter, n), load: seedStocksIfEmpty.load },
    { name: "menus", run: (n) => seedMenusIfEmpty(adapter, n), load: seedMenusIfEmpty.load },
    { name: "staff", run: (n) => seedStaffIfEmpty(adapter, n), load: seedStaffIfEmpty.load },
    { name: "batches", run: (n) => seedBatchesIfEmpty(adapter, n), load: seedBatchesIfEmpty.load },
    { name: "distributions", run: (n) => seedDistributionsIfEmpty(adapter, n), load: seedDistributionsIfEmpty.load },
    { name: "samples", run: (n) => seedSamplesIfEmpty(adapter, n), load: seedSamplesIfEmpty.load },
    { name: "transactions", run: (n) => seedTransactionsIfEmpty(adapter, n), load: seedTransactionsIfEmpty.load },
  ];
}

export const SEEDS: readonly SeedStep[] = seedSteps();

export const startupSteps: StartupSteps = {
  db,
  initPhotoStorage: () => initPhotoStorage(),
  isSeedSkipped,
  seeds: SEEDS,
  seedCounts: () => readSeedCounts(db),
};

export const afterReady: AfterReady = {
  startAutoSync: () => startAutoSync(),
  startAutoBackup: () => startAutoBackup(),
};
