// Test-only: records as a read gives them back (the defaulted fields and stamps filled in),
// built on the same factories the repository tests write with.
import type { DailyMenu } from "@/entities/daily-menu";
import type { Distribution } from "@/entities/distribution";
import type { Incident } from "@/entities/incident";
import type { Ingredient } from "@/entities/ingredient";
import type { IngredientStock } from "@/entities/ingredient-stock";
import type { ProductionBatch } from "@/entities/production-batch";
import type { QcLog } from "@/entities/qc-log";
import type { Recipe } from "@/entities/recipe";
import type { SampleBank } from "@/entities/sample-bank";
import type { Sppg } from "@/entities/sppg";
import type { Supplier } from "@/entities/supplier";
import type { Transaction } from "@/entities/transaction";
import {
  batchFixture,
  distributionFixture,
  incidentFixture,
  menuFixture,
  qcLogFixture,
  sampleFixture,
  transactionFixture,
} from "./kitchen-fixtures";
import { ingredientFixture, recipeFixture, sppgFixture, stockFixture, supplierFixture } from "./master-record-fixtures";

/** When every stored record was created, unless a case says otherwise. */
export const STORED_AT = new Date(2026, 4, 1);
const stamps = { createdAt: STORED_AT, updatedAt: STORED_AT };

export const storedProfile = (over: Partial<Sppg> = {}): Sppg => ({
  ...sppgFixture(),
  timezone: "Asia/Jakarta",
  ...stamps,
  ...over,
});

export const storedBatch = (id: string, over: Partial<ProductionBatch> = {}): ProductionBatch => ({
  ...batchFixture(id),
  status: "SCHEDULED",
  ...stamps,
  ...over,
});

export const storedDistribution = (id: string, over: Partial<Distribution> = {}): Distribution => ({
  ...distributionFixture(id),
  portionsRejected: 0,
  status: "PLANNED",
  ...stamps,
  ...over,
});

export const storedQcLog = (id: string, over: Partial<QcLog> = {}): QcLog => ({
  ...qcLogFixture(id),
  createdAt: STORED_AT,
  ...over,
});

export const storedSample = (id: string, over: Partial<SampleBank> = {}): SampleBank => ({
  ...sampleFixture(id),
  status: "STORED",
  createdAt: STORED_AT,
  ...over,
});

export const storedRecipe = (id: string, over: Partial<Recipe> = {}): Recipe => ({
  ...recipeFixture(id),
  version: 1,
  timesUsed: 0,
  ...stamps,
  ...over,
});

export const storedMenu = (id: string, over: Partial<DailyMenu> = {}): DailyMenu => ({
  ...menuFixture(id),
  status: "DRAFT",
  ...stamps,
  ...over,
});

export const storedIncident = (id: string, over: Partial<Incident> = {}): Incident => ({
  ...incidentFixture(id),
  status: "OPEN",
  reportSubmittedToBgn: false,
  ...stamps,
  ...over,
});

export const storedStock = (id: string, over: Partial<IngredientStock> = {}): IngredientStock => ({
  ...stockFixture(id, "ING-1"),
  status: "AVAILABLE",
  ...stamps,
  ...over,
});

export const storedSupplier = (id: string, over: Partial<Supplier> = {}): Supplier => ({
  ...supplierFixture(id),
  rating: 5,
  totalOrders: 0,
  totalSpend: 0,
  qcFailCount: 0,
  status: "ACTIVE",
  ...stamps,
  ...over,
});

export const storedTransaction = (id: string, over: Partial<Transaction> = {}): Transaction => ({
  ...transactionFixture(id),
  createdAt: STORED_AT,
  ...over,
});

export const storedIngredient = (id: string, over: Partial<Ingredient> = {}): Ingredient => ({
  ...ingredientFixture(id),
  ...stamps,
  ...over,
});
