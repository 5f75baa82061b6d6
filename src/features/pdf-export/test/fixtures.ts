// The report inputs' shapes (joined entries, a period's records) around the shared stored-record
// factories; every record default comes from src/test-support, and a case passes what it relies on.
import type { DailyMenuWithRecipe } from "@/entities/daily-menu";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { Distribution } from "@/entities/distribution";
import type { Recipe } from "@/entities/recipe";
import type { Supplier } from "@/entities/supplier";
import {
  storedBatch,
  storedDistribution,
  storedIncident,
  storedMenu,
  storedProfile,
  storedQcLog,
  storedRecipe,
  storedSample,
  storedStock,
  storedSupplier,
  storedTransaction,
} from "@/test-support/stored-fixtures";
import type { DistributionEntry, PeriodRecords } from "../model/types";

/** Friday 8 May 2026 12:00 WIB. */
export const NOW = new Date(2026, 4, 8, 12, 0, 0);
export const at = (y: number, mo: number, d: number, h = 0, mi = 0, s = 0, ms = 0) =>
  new Date(y, mo - 1, d, h, mi, s, ms);

export const profile = storedProfile;
export const batch = storedBatch;
export const qcLog = storedQcLog;
export const sample = storedSample;
export const recipe = storedRecipe;
export const incident = storedIncident;
export const txn = storedTransaction;

export const distribution = (id: string, over: Partial<Distribution> = {}, schoolName?: string): DistributionEntry => ({
  distribution: storedDistribution(id, over),
  school: schoolName === undefined ? undefined : { name: schoolName },
});

export const menu = (id: string, date: Date, r?: Recipe | null, planned = 100): DailyMenuWithRecipe => ({
  menu: storedMenu(id, { date, recipeId: r?.id ?? "R-missing", plannedPortions: planned, status: "APPROVED" }),
  recipe: r ?? undefined,
});

export const supplier = (id: string, name: string, isLocalUMKM: boolean): Supplier =>
  storedSupplier(id, { name, isLocalUMKM });

export const stock = (
  id: string,
  totalCost: number | null,
  sup?: Supplier,
  receivedAt = at(2026, 5, 6, 8),
): StockWithRefs => ({
  stock: storedStock(id, { supplierId: sup?.id ?? null, receivedAt, totalCost: totalCost as number }),
  supplier: sup,
});

export const noRecords = (over: Partial<PeriodRecords> = {}): PeriodRecords => ({
  profile: profile(),
  batches: [],
  distributions: [],
  qcLogs: [],
  samples: [],
  menus: [],
  incidents: [],
  stocks: [],
  transactions: [],
  signedBy: null,
  ...over,
});
