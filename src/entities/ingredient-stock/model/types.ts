import type { Ingredient } from "@/entities/ingredient";
import type { PaymentMethod, Supplier } from "@/entities/supplier";
import type { NewRecord } from "@/shared/lib/record-repository";

/** Labelled by the stock screens themselves. */
export const STOCK_STATUSES = ["AVAILABLE", "IN_USE", "DEPLETED", "EXPIRED", "DISPOSED", "RECALLED"] as const;
export type StockStatus = (typeof STOCK_STATUSES)[number];

export interface IngredientStock {
  id: string;
  ingredientId: string;
  supplierId: string | null;
  /** The supplier's lot number; several lots may share it and a recall takes them all. */
  batchNumber: string;
  purchaseOrderId: string | null;
  receivedAt: Date;
  expiryAt: Date;
  initialQuantity: number;
  remainingQuantity: number;
  unit: string;
  pricePerUnit: number;
  totalCost: number;
  paymentMethod: PaymentMethod | null;
  paymentReference: string | null;
  qualityCheckPassed: boolean;
  qcNotes: string | null;
  storageLocation: string | null;
  receivedBy: string | null;
  status: StockStatus;
  disposedAt: Date | null;
  /** Also holds the recall reason. */
  disposalReason: string | null;
  createdAt: Date;
  updatedAt: Date;
}

/** Status defaults to AVAILABLE. */
export type NewIngredientStock = NewRecord<IngredientStock, "status">;

export interface StockWithRefs {
  stock: IngredientStock;
  ingredient?: Ingredient;
  supplier?: Supplier;
}

export interface RecallResult {
  recalled: number;
}

export const stockKeys = {
  all: ["ingredient-stock"] as const,
  lists: () => ["ingredient-stock", "list"] as const,
  withRefs: () => ["ingredient-stock", "with-refs"] as const,
  withRefsByIds: (ids: readonly string[]) => ["ingredient-stock", "with-refs-by-ids", ...ids] as const,
  byIngredient: (ingredientId: string) => ["ingredient-stock", "by-ingredient", ingredientId] as const,
  count: () => ["ingredient-stock", "count"] as const,
};
