/**
 * The start-up's steps, wired to the modules that own them. Steps whose modules have not
 * landed yet are stand-ins that complete at once; replace each import here as they land.
 */
import { startAutoSync } from "@/entities/audit-log";
import { db } from "@/shared/db";
import { initPhotoStorage } from "@/shared/lib/photo-storage";
import { STORAGE_KEYS } from "@/shared/constants";
import type { AfterReady, SeedStep, StartupSteps } from "./startup";

const pending = async (): Promise<void> => {};

export { initPhotoStorage };

// Demo data, one function per kind (entities/<kind>/lib/seed).
export const seedSppgIfEmpty = pending;
export const seedSchoolsIfEmpty = pending;
export const seedSuppliersIfEmpty = pending;
export const seedIngredientsIfEmpty = pending;
export const seedRecipesIfEmpty = pending;
export const seedStocksIfEmpty = pending;
export const seedMenusIfEmpty = pending;
export const seedStaffIfEmpty = pending;
export const seedBatchesIfEmpty = pending;
export const seedDistributionsIfEmpty = pending;
export const seedSamplesIfEmpty = pending;
export const seedTransactionsIfEmpty = pending;

// Sync worker and automatic backup.
export { startAutoSync };
export const startAutoBackup: () => unknown = () => undefined;

/** The start-empty choice; storage that cannot be read counts as not chosen. */
export function isSeedSkipped(): boolean {
  try {
    return globalThis.localStorage?.getItem(STORAGE_KEYS.seedSkip) === "true";
  } catch {
    return false;
  }
}

/** Order follows the references between tables. */
export const SEEDS: readonly SeedStep[] = [
  { name: "sppg", run: () => seedSppgIfEmpty() },
  { name: "schools", run: () => seedSchoolsIfEmpty() },
  { name: "suppliers", run: () => seedSuppliersIfEmpty() },
  { name: "ingredients", run: () => seedIngredientsIfEmpty() },
  { name: "recipes", run: () => seedRecipesIfEmpty() },
  { name: "stocks", run: () => seedStocksIfEmpty() },
  { name: "menus", run: () => seedMenusIfEmpty() },
  { name: "staff", run: () => seedStaffIfEmpty() },
  { name: "batches", run: () => seedBatchesIfEmpty() },
  { name: "distributions", run: () => seedDistributionsIfEmpty() },
  { name: "samples", run: () => seedSamplesIfEmpty() },
  { name: "transactions", run: () => seedTransactionsIfEmpty() },
];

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
