// Types only: Dexie itself loads with the browser store (./browser-store), never on the desktop.
import type { Dexie, Table } from "dexie";

/** A record as the browser store keeps it: the camelCase record itself. */
export type StoredRecord = { id: string } & Record<string, unknown>;
export type StoredSetting = { key: string; value: string; updatedAt: unknown };

export const BROWSER_DB_NAME = "sorvel";
export const BROWSER_DB_VERSION = 14;

/** Index definitions per store; the first entry is the primary key. Flags are never indexed. */
export const BROWSER_STORES = {
  schools: "id, name, npsn, level, status, city, province",
  suppliers: "id, name, type, status, city",
  sppg: "id, code",
  ingredients: "id, name, category, storageType",
  recipes: "id, name, category, targetAgeGroup",
  recipeIngredients: "id, recipeId, ingredientId, [recipeId+order]",
  ingredientStocks: "id, ingredientId, supplierId, batchNumber, status, receivedAt, expiryAt, [ingredientId+status]",
  dailyMenus: "id, date, recipeId, status, [date+status]",
  productionBatches: "id, batchNumber, dailyMenuId, recipeId, status, scheduledStartAt",
  batchIngredientUsage: "id, batchId, stockId, ingredientId, [batchId+ingredientId]",
  distributions: "id, distributionNumber, batchId, schoolId, status, scheduledDeparture, [schoolId+status]",
  sampleBanks: "id, sampleNumber, batchId, recipeId, status, storedAt, expiresAt",
  qcLogs: "id, date, type, performedAt",
  qcLogPhotos: "id, qcLogId",
  incidents: "id, incidentNumber, severity, status, affectedSchoolId, reportedAt",
  staff: "id, fullName, role, status, joinedAt",
  staffAttendance: "id, staffId, date, status, shiftType, [staffId+date]",
  transactions: "id, transactionNumber, date, type, category, paymentMethod, supplierId, staffId, stockId",
  photos: "id, sourceModule, sourceEntityId, takenAt, uploadedAt, [sourceModule+sourceEntityId]",
  auditLogs: "id, timestamp, action, entityType, entityId, userId, syncedAt",
  budgets: "id, category, fiscalMonth, [category+fiscalMonth]",
  appSettings: "key",
} as const;

export type BrowserStoreName = keyof typeof BROWSER_STORES;
type RecordStoreName = Exclude<BrowserStoreName, "appSettings">;

export type BrowserStore = Dexie & { [K in RecordStoreName]: Table<StoredRecord, string> } & {
  appSettings: Table<StoredSetting, string>;
};

/** Typed access for a repository's browser branch. */
export function storeTable<T extends StoredRecord>(store: BrowserStore, name: RecordStoreName): Table<T, string> {
  return store.table(name) as unknown as Table<T, string>;
}
