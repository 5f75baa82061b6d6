import {
  PAYMENT_METHODS,
  TXN_CATEGORIES,
  TXN_TYPES,
  type NewTransaction,
  type PaymentMethod,
  type Transaction,
} from "@/entities/transaction";
import { INVALID_INPUT, numberOf, onStepGrid, optionalTextOf, z } from "@/shared/lib/form-schema";
import { generateEntityId, type IdSources } from "@/shared/lib/ids";
import { fromLocalDayKey, localDayKey } from "@/shared/lib/local-date";

export const TRANSACTION_FORM_ID = "transaction-form";

const DATE = /^\d{4}-\d{2}-\d{2}$/;

export const transactionFormSchema = z.object({
  // Never shown: made when the form opens so a retried save writes the same row.
  id: z.string().min(1),
  transactionNumber: z.string().trim().min(1),
  date: z.string().regex(DATE),
  type: z.enum(TXN_TYPES),
  category: z.enum(TXN_CATEGORIES),
  description: z.string().refine((t) => t.trim().length >= 3, "Deskripsi minimal 3 karakter"),
  amount: z.string().superRefine((text, ctx) => {
    const value = numberOf(text);
    if (!Number.isFinite(value) || !onStepGrid(text, 0)) {
      ctx.addIssue({ code: "custom", message: INVALID_INPUT });
    } else if (value < 1) {
      ctx.addIssue({ code: "custom", message: "Jumlah harus > 0" });
    }
  }),
  paymentMethod: z.enum(["", ...PAYMENT_METHODS]),
  supplierId: z.string(),
  paymentReference: z.string(),
  notes: z.string(),
});

export type TransactionFormValues = z.infer<typeof transactionFormSchema>;

/** Starting values: a new transaction with two separate generated ids, or the stored record. */
export function transactionFormDefaults(
  initial: Transaction | undefined,
  sources: IdSources = {},
): TransactionFormValues {
  if (!initial) {
    const now = (sources.now ?? (() => new Date()))();
    const at = { ...sources, now: () => now };
    return {
      id: generateEntityId("TXN", at),
      transactionNumber: generateEntityId("TXN", at),
      date: localDayKey(now),
      type: "EXPENSE",
      category: "PEMBELIAN_BAHAN",
      description: "",
      amount: "0",
      paymentMethod: "TRANSFER",
      supplierId: "",
      paymentReference: "",
      notes: "",
    };
  }
  return {
    id: initial.id,
    transactionNumber: initial.transactionNumber,
    date: initial.date ? localDayKey(initial.date) : "",
    type: initial.type,
    category: initial.category,
    description: initial.description,
    amount: String(initial.amount),
    paymentMethod: initial.paymentMethod ?? "",
    supplierId: initial.supplierId ?? "",
    paymentReference: initial.paymentReference ?? "",
    notes: initial.notes ?? "",
  };
}

/**
 * The record to save. An edit keeps its id, creation time and the fields this form does not
 * show; the date is the local midnight of the chosen day.
 */
export function buildTransactionRecord(
  values: TransactionFormValues,
  initial: Transaction | undefined,
  now: Date = new Date(),
): NewTransaction & { createdAt: Date } {
  return {
    id: initial?.id ?? values.id,
    transactionNumber: values.transactionNumber,
    date: fromLocalDayKey(values.date),
    type: values.type,
    category: values.category,
    subCategory: initial?.subCategory ?? null,
    amount: numberOf(values.amount),
    description: values.description,
    paymentMethod: (optionalTextOf(values.paymentMethod) as PaymentMethod | null) ?? null,
    paymentReference: optionalTextOf(values.paymentReference),
    supplierId: optionalTextOf(values.supplierId),
    staffId: initial?.staffId ?? null,
    stockId: initial?.stockId ?? null,
    receiptUrl: initial?.receiptUrl ?? null,
    recordedBy: initial?.recordedBy ?? null,
    notes: optionalTextOf(values.notes),
    createdAt: initial?.createdAt ?? now,
  };
}
