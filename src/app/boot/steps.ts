/**
 * The start-up's steps, wired to the modules that own them. Steps whose modules have not
 * landed yet are stand-ins that complete at once; replace each import here as they land.
 */
import { startAutoSync } from "@/entities/audit-log";
import { seedStocksIfEmpty } from "@/entities/ingredient-stock";
import { seedIngredientsIfEmpty } from "@/entities/ingredient";
import { seedMenusIfEmpty } from "@/entities/daily-menu";
import { seedDistributionsIfEmpty } from "@/entities/distribution";
import { seedBatchesIfEmpty } from "@/entities/production-batch";
import { seedRecipesIfEmpty } from "@/entities/recipe";
import { seedSamplesIfEmpty } from "@/entities/sample-bank";
import { seedSchoolsIfEmpty } from "@/entities/sekolah";
import { seedSppgIfEmpty } from "@/entities/sppg";
import { seedStaffIfEmpty } from "@/entities/staff";
import { seedSuppliersIfEmpty } from "@/entities/supplier";
import { seedTransactionsIfEmpty } from "@/entities/transaction";
// The daily backup alone: the settings panel stays out of the start-up chunk.
import { startAutoBackup } from "@/features/backup/lib/autoBackup";
import { isSeedSkipped } from "@/features/backup/lib/backup";
import { db, type DbAdapter } from "@/shared/db";
import { initPhotoStorage } from "@/shared/lib/photo-storage";
import type { AfterReady, SeedStep, StartupSteps } from "./startup";

export { initPhotoStorage };

// Demo data, one function per kind (entities/<kind>/lib/seed).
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

// Sync worker and automatic backup.
export { startAutoSync };
export { startAutoBackup };

// The start-empty choice is the backup settings' own.
export { isSeedSkipped };

/** Order follows the references between tables. */
export function seedSteps(adapter?: DbAdapter): SeedStep[] {
  return [
    { name: "sppg", run: () => seedSppgIfEmpty(adapter) },
    { name: "schools", run: () => seedSchoolsIfEmpty(adapter) },
    { name: "suppliers", run: () => seedSuppliersIfEmpty(adapter) },
    { name: "ingredients", run: () => seedIngredientsIfEmpty(adapter) },
    { name: "recipes", run: () => seedRecipesIfEmpty(adapter) },
    { name: "stocks", run: () => seedStocksIfEmpty(adapter) },
    { name: "menus", run: () => seedMenusIfEmpty(adapter) },
    { name: "staff", run: () => seedStaffIfEmpty(adapter) },
    { name: "batches", run: () => seedBatchesIfEmpty(adapter) },
    { name: "distributions", run: () => seedDistributionsIfEmpty(adapter) },
    { name: "samples", run: () => seedSamplesIfEmpty(adapter) },
    { name: "transactions", run: () => seedTransactionsIfEmpty(adapter) },
  ];
}

export const SEEDS: readonly SeedStep[] = seedSteps();

export const startupSteps: StartupSteps = {
  db,
  initPhotoStorage: () => initPhotoStorage(),
  isSeedSkipped,
  seeds: SEEDS,
};

export const afterReady: AfterReady = {
  startAutoSync: () => startAutoSync(),
  startAutoBackup: () => startAutoBackup(),
};
