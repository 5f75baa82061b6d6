// Test-only: complete records of menus, batches, lot usages, deliveries, samples and the
// finance, photo, incident and QC kinds, and the referenced rows they need.
import type { NewBudget } from "@/entities/budget";
import type { NewDailyMenu } from "@/entities/daily-menu";
import type { NewDistribution } from "@/entities/distribution";
import type { NewIncident } from "@/entities/incident";
import { upsertIngredient } from "@/entities/ingredient";
import { upsertStock } from "@/entities/ingredient-stock";
import type { NewPhoto } from "@/entities/photo";
import type { NewBatchIngredientUsage, NewProductionBatch } from "@/entities/production-batch";
import type { NewQcLog } from "@/entities/qc-log";
import { upsertRecipe } from "@/entities/recipe";
import type { NewSampleBank } from "@/entities/sample-bank";
import { upsertSchool } from "@/entities/sekolah";
import type { NewTransaction } from "@/entities/transaction";
import type { DbAdapter, HostBridge } from "@/shared/db";
import { ingredientFixture, recipeFixture, schoolFixture, stockFixture, type RealDb } from "./master-record-fixtures";
import type { RealHost } from "./real-host";

/** A page bridge over the real host, with photo addresses as the test server serves them. */
export function bridgeOver(host: RealHost): HostBridge {
  const base = new URL(host.url);
  return {
    invoke: host.invoke,
    convertFileSrc: (abs) => `${base.protocol}//${base.host}/__photo/${encodeURIComponent(abs)}`,
  };
}

export const REF = {
  recipe: "R-1",
  ingredient: "ING-1",
  stock: "STK-1",
  school: "SCH-1",
  menu: "DM-1",
  batch: "B-1",
} as const;

/** The recipe, ingredient, lot and school that menus, batches, usages and deliveries name. */
export async function seedKitchenRefs(adapter: DbAdapter): Promise<void> {
  await upsertRecipe(recipeFixture(REF.recipe), adapter);
  await upsertIngredient(ingredientFixture(REF.ingredient), adapter);
  await upsertStock(stockFixture(REF.stock, REF.ingredient), adapter);
  await upsertSchool(schoolFixture(REF.school), adapter);
}

/** Also empties the tables the master-record suites leave alone. */
export async function clearKitchen(real: RealDb): Promise<void> {
  await real.run("DELETE FROM photos; DELETE FROM budgets; DELETE FROM qc_log_photos; DELETE FROM qc_logs");
  await real.clear();
}

export const menuFixture = (id: string, patch: Partial<NewDailyMenu> = {}): NewDailyMenu => ({
  id,
  date: new Date(2026, 4, 12),
  recipeId: REF.recipe,
  plannedPortions: 300,
  actualPortions: null,
  notes: null,
  approvedAt: null,
  approvedBy: null,
  ...patch,
});

export const batchFixture = (id: string, patch: Partial<NewProductionBatch> = {}): NewProductionBatch => ({
  id,
  batchNumber: `BN-${id}`,
  dailyMenuId: REF.menu,
  recipeId: REF.recipe,
  scheduledStartAt: new Date(2026, 4, 12, 6),
  actualStartAt: null,
  actualCompletedAt: null,
  holdingTimeStart: null,
  holdingTimeDeadline: null,
  plannedPortions: 300,
  actualPortions: null,
  cookLeadId: "stf-cook",
  cookTeam: null,
  finalTemperature: null,
  appearanceCheck: null,
  tasteCheck: null,
  notes: null,
  totalIngredientCost: null,
  laborCost: null,
  utilityCost: null,
  totalCost: null,
  costPerPortion: null,
  ...patch,
});

export const usageFixture = (id: string, patch: Partial<NewBatchIngredientUsage> = {}): NewBatchIngredientUsage => ({
  id,
  batchId: REF.batch,
  stockId: REF.stock,
  ingredientId: REF.ingredient,
  quantityUsed: 12.5,
  unit: "kg",
  costAtUsage: 175000,
  usedAt: new Date(2026, 4, 12, 7),
  ...patch,
});

export const distributionFixture = (id: string, patch: Partial<NewDistribution> = {}): NewDistribution => ({
  id,
  distributionNumber: `DN-${id}`,
  batchId: REF.batch,
  schoolId: REF.school,
  scheduledDeparture: new Date(2026, 4, 12, 10),
  scheduledArrival: new Date(2026, 4, 12, 10, 30),
  actualDeparture: null,
  actualArrival: null,
  driverId: null,
  vehicleNumber: "B 1234 XY",
  thermalBoxIds: null,
  portionsSent: 300,
  portionsReceived: null,
  temperatureAtArrival: null,
  packagingIntact: null,
  appearanceAcceptable: null,
  receivedByName: null,
  receivedByRole: null,
  receivedBySignature: null,
  issueDescription: null,
  notes: null,
  ...patch,
});

export const sampleFixture = (id: string, patch: Partial<NewSampleBank> = {}): NewSampleBank => ({
  id,
  sampleNumber: `SN-${id}`,
  batchId: REF.batch,
  recipeId: REF.recipe,
  storedAt: new Date(2026, 4, 12, 9),
  expiresAt: new Date(2026, 4, 13, 9),
  storageLocation: "Kulkas 1",
  storageTemperature: 4,
  weightGrams: null,
  containerType: null,
  storedBy: null,
  testedAt: null,
  testResult: null,
  testLab: null,
  disposedAt: null,
  disposalReason: null,
  notes: null,
  ...patch,
});

export const transactionFixture = (id: string, patch: Partial<NewTransaction> = {}): NewTransaction => ({
  id,
  transactionNumber: `TN-${id}`,
  date: new Date(2026, 4, 12),
  type: "EXPENSE",
  category: "PEMBELIAN_BAHAN",
  subCategory: null,
  amount: 250000,
  description: "Beras",
  paymentMethod: "TRANSFER",
  paymentReference: null,
  supplierId: null,
  staffId: null,
  stockId: null,
  receiptUrl: null,
  recordedBy: null,
  notes: null,
  ...patch,
});

export const budgetFixture = (id: string, patch: Partial<NewBudget> = {}): NewBudget => ({
  id,
  category: "GAJI",
  fiscalMonth: "2026-05",
  limitAmount: 5_000_000,
  notes: null,
  ...patch,
});

export const photoFixture = (id: string, patch: Partial<NewPhoto> = {}): NewPhoto => ({
  id,
  filename: "dapur.jpg",
  filePath: `photos/${id}.jpg`,
  thumbnailPath: null,
  mimeType: "image/jpeg",
  sizeBytes: 3,
  width: null,
  height: null,
  sourceModule: "PRODUCTION",
  sourceEntityId: REF.batch,
  caption: null,
  tags: null,
  takenAt: null,
  uploadedBy: null,
  isCompressed: true,
  ...patch,
});

export const incidentFixture = (id: string, patch: Partial<NewIncident> = {}): NewIncident => ({
  id,
  incidentNumber: `IN-${id}`,
  reportedAt: new Date(2026, 4, 12, 13),
  reportedBy: null,
  type: "KELUHAN_RASA",
  severity: "LOW",
  affectedSchoolId: null,
  affectedStudentCount: null,
  relatedDistributionId: null,
  relatedBatchId: null,
  description: "Nasi keras",
  symptoms: null,
  rootCauseAnalysis: null,
  correctiveAction: null,
  preventiveAction: null,
  closedAt: null,
  closedBy: null,
  reportSubmittedAt: null,
  notes: null,
  ...patch,
});

export const qcLogFixture = (id: string, patch: Partial<NewQcLog> = {}): NewQcLog => ({
  id,
  date: new Date(2026, 4, 12),
  type: "HYGIENE_KITCHEN",
  performedBy: "stf-qc",
  performedAt: new Date(2026, 4, 12, 7, 30),
  checklist: '[{"question":"Lantai bersih?","passed":true}]',
  itemsTotal: 1,
  itemsPassed: 1,
  itemsFailed: 0,
  overallPassed: true,
  correctiveActions: null,
  signedByName: "Bu Sari",
  signedDigitalSignature: null,
  notes: null,
  ...patch,
});
