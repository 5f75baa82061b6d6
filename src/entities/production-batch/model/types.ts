import type { NewRecord } from "@/shared/lib/record-repository";

export const BATCH_STATUSES = [
  "SCHEDULED",
  "IN_PROGRESS",
  "HOLDING",
  "DISTRIBUTING",
  "COMPLETED",
  "EXPIRED",
  "DISCARDED",
] as const;
export type BatchStatus = (typeof BATCH_STATUSES)[number];

export interface ProductionBatch {
  id: string;
  /** The kitchen's own number, unique among batches. */
  batchNumber: string;
  dailyMenuId: string;
  recipeId: string;
  scheduledStartAt: Date | null;
  actualStartAt: Date | null;
  actualCompletedAt: Date | null;
  holdingTimeStart: Date | null;
  /** Latest time to serve. */
  holdingTimeDeadline: Date | null;
  plannedPortions: number;
  actualPortions: number | null;
  /** Staff id of the lead cook. */
  cookLeadId: string | null;
  cookTeam: string | null;
  /** Core temperature at the end of cooking, °C. */
  finalTemperature: number | null;
  /** null = not checked. */
  appearanceCheck: boolean | null;
  tasteCheck: boolean | null;
  notes: string | null;
  status: BatchStatus;
  totalIngredientCost: number | null;
  laborCost: number | null;
  utilityCost: number | null;
  totalCost: number | null;
  costPerPortion: number | null;
  createdAt: Date;
  updatedAt: Date;
}

/** `createdAt` keeps the given value (else now); `updatedAt` is set to now; status defaults to SCHEDULED. */
export type NewProductionBatch = NewRecord<ProductionBatch, "status">;

/** One stock lot used by one batch. */
export interface BatchIngredientUsage {
  id: string;
  batchId: string;
  /** The lot. */
  stockId: string;
  ingredientId: string;
  quantityUsed: number;
  unit: string;
  costAtUsage: number;
  usedAt: Date;
}

export type NewBatchIngredientUsage = BatchIngredientUsage;
