import { STOCK_STATUSES, type IngredientStock, type NewIngredientStock } from "@/entities/ingredient-stock";
import type { Ingredient } from "@/entities/ingredient";
import type { PaymentMethod } from "@/entities/supplier";
import { generateEntityId } from "@/shared/lib/ids";
import { numberOf, onStepGrid as onGrid, optionalTextOf, z } from "@/shared/lib/form-schema";
import { fromLocalDayKey, localDayKey } from "@/shared/lib/local-date";

export const STOCK_FORM_ID = "stock-form";
export const FORM_PAYMENT_METHODS = ["CASH", "TRANSFER", "EWALLET", "QRIS"] as const;

/** The local calendar date of an instant as YYYY-MM-DD, the date input's value. */
export const toDateInput = localDayKey;

/** Local midnight of a YYYY-MM-DD date. */
export const fromDateInput = fromLocalDayKey;

/** Today's local date plus whole calendar days, as YYYY-MM-DD. */
export function todayPlus(days: number, now: Date): string {
  return toDateInput(new Date(now.getFullYear(), now.getMonth(), now.getDate() + days));
}

const DATE = /^\d{4}-\d{2}-\d{2}$/;

export const stockFormSchema = z.object({
  id: z.string().trim().min(1),
  batchNumber: z.string().trim().min(1, "No. batch wajib"),
  ingredientId: z.string().min(1, "Pilih bahan"),
  supplierId: z.string(),
  status: z.enum(STOCK_STATUSES),
  receivedAt: z.string().regex(DATE),
  expiryAt: z.string().regex(DATE),
  initialQuantity: z
    .string()
    .refine((t) => onGrid(t, 2) && Number.isFinite(numberOf(t)))
    .refine((t) => numberOf(t) >= 0.01, "Quantity > 0"),
  remainingQuantity: z.string().refine((t) => Number.isFinite(numberOf(t)) && numberOf(t) >= 0),
  unit: z.string().trim().min(1),
  pricePerUnit: z.string().refine((t) => onGrid(t, 0) && Number.isFinite(numberOf(t)) && numberOf(t) >= 0),
  paymentMethod: z.enum(["", ...FORM_PAYMENT_METHODS]),
  paymentReference: z.string(),
  storageLocation: z.string(),
  qualityCheckPassed: z.enum(["true", "false"]),
  qcNotes: z.string(),
});

export type StockFormValues = z.infer<typeof stockFormSchema>;

/** Starting values: a new lot, or the stored lot for an edit. */
export function stockFormDefaults(initial: IngredientStock | undefined, now: Date = new Date()): StockFormValues {
  if (!initial) {
    return {
      id: generateEntityId("STK", { now: () => now }),
      batchNumber: "",
      ingredientId: "",
      supplierId: "",
      status: "AVAILABLE",
      receivedAt: todayPlus(0, now),
      expiryAt: todayPlus(7, now),
      initialQuantity: "0",
      remainingQuantity: "0",
      unit: "kg",
      pricePerUnit: "0",
      paymentMethod: "TRANSFER",
      paymentReference: "",
      storageLocation: "",
      qualityCheckPassed: "true",
      qcNotes: "",
    };
  }
  return {
    id: initial.id,
    batchNumber: initial.batchNumber,
    ingredientId: initial.ingredientId,
    supplierId: initial.supplierId ?? "",
    status: initial.status,
    receivedAt: toDateInput(initial.receivedAt),
    expiryAt: toDateInput(initial.expiryAt),
    initialQuantity: String(initial.initialQuantity),
    remainingQuantity: String(initial.remainingQuantity),
    unit: initial.unit,
    pricePerUnit: String(initial.pricePerUnit),
    paymentMethod: (FORM_PAYMENT_METHODS as readonly string[]).includes(initial.paymentMethod ?? "")
      ? (initial.paymentMethod as StockFormValues["paymentMethod"])
      : "",
    paymentReference: initial.paymentReference ?? "",
    storageLocation: initial.storageLocation ?? "",
    qualityCheckPassed: initial.qualityCheckPassed ? "true" : "false",
    qcNotes: initial.qcNotes ?? "",
  };
}

const orNull = optionalTextOf;

/** "Total Biaya": quantity × price per unit as typed (0 for unreadable input). */
export function totalCostOf(quantity: string, price: string): number {
  const q = numberOf(quantity);
  const p = numberOf(price);
  return Number.isFinite(q) && Number.isFinite(p) ? q * p : 0;
}

/**
 * The record to save. An edit carries the fields the form does not show, and its creation
 * time; a new lot has them empty.
 */
export function buildStockRecord(
  values: StockFormValues,
  initial: IngredientStock | undefined,
  now: Date = new Date(),
): NewIngredientStock & { createdAt: Date; updatedAt: Date } {
  const initialQuantity = numberOf(values.initialQuantity);
  const pricePerUnit = numberOf(values.pricePerUnit);
  return {
    id: values.id,
    ingredientId: values.ingredientId,
    supplierId: orNull(values.supplierId),
    batchNumber: values.batchNumber,
    purchaseOrderId: initial?.purchaseOrderId ?? null,
    receivedAt: fromDateInput(values.receivedAt),
    expiryAt: fromDateInput(values.expiryAt),
    initialQuantity,
    remainingQuantity: initial ? numberOf(values.remainingQuantity) : initialQuantity,
    unit: values.unit,
    pricePerUnit,
    totalCost: initialQuantity * pricePerUnit,
    paymentMethod: orNull(values.paymentMethod) as PaymentMethod | null,
    paymentReference: orNull(values.paymentReference),
    qualityCheckPassed: values.qualityCheckPassed === "true",
    qcNotes: orNull(values.qcNotes),
    storageLocation: orNull(values.storageLocation),
    receivedBy: initial?.receivedBy ?? null,
    status: values.status,
    disposedAt: initial?.disposedAt ?? null,
    disposalReason: initial?.disposalReason ?? null,
    createdAt: initial?.createdAt ?? now,
    updatedAt: now,
  };
}

/**
 * What a newly chosen ingredient fills in a new lot's form: the unit, the price (last
 * purchase, else average, unless missing or 0) and the expiry from today when it has a
 * shelf life.
 */
export function ingredientFill(
  ingredient: Pick<Ingredient, "unit" | "lastPurchasePrice" | "averagePricePerUnit" | "shelfLifeDays">,
  now: Date,
): Partial<Pick<StockFormValues, "unit" | "pricePerUnit" | "expiryAt">> {
  const fill: Partial<Pick<StockFormValues, "unit" | "pricePerUnit" | "expiryAt">> = {
    unit: ingredient.unit,
  };
  const price = ingredient.lastPurchasePrice ?? ingredient.averagePricePerUnit;
  if (price !== null && price !== undefined && price !== 0) fill.pricePerUnit = String(price);
  if (ingredient.shelfLifeDays !== null && ingredient.shelfLifeDays !== undefined && ingredient.shelfLifeDays !== 0) {
    fill.expiryAt = todayPlus(ingredient.shelfLifeDays, now);
  }
  return fill;
}

/** The refusal of a typed id that another lot already has, or null when it is free. */
export async function takenIdMessage(
  id: string,
  lookup: (id: string) => Promise<Pick<IngredientStock, "batchNumber"> | null>,
): Promise<string | null> {
  const existing = await lookup(id);
  return existing ? `ID "${id}" sudah dipakai oleh stok "${existing.batchNumber}". Pakai ID berbeda.` : null;
}
