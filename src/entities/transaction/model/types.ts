import type { NewRecord } from "@/shared/lib/record-repository";

export const TXN_TYPES = ["INCOME", "EXPENSE"] as const;
export type TxnType = (typeof TXN_TYPES)[number];

export const TXN_CATEGORIES = [
  "PEMBELIAN_BAHAN",
  "OPERASIONAL_DAPUR",
  "GAJI",
  "UTILITAS",
  "MAINTENANCE",
  "TRANSPORTASI",
  "KEMASAN",
  "PERLENGKAPAN",
  "SUBSIDI_BGN",
  "DONASI",
  "LAINNYA",
] as const;
export type TxnCategory = (typeof TXN_CATEGORIES)[number];

/** Shared with stock lots and suppliers. */
export const PAYMENT_METHODS = ["CASH", "TRANSFER", "EWALLET", "QRIS"] as const;
export type PaymentMethod = (typeof PAYMENT_METHODS)[number];

export interface Transaction {
  id: string;
  transactionNumber: string;
  /** The day of the transaction, local midnight. */
  date: Date;
  type: TxnType;
  category: TxnCategory;
  subCategory: string | null;
  /** Rupiah, positive for both types. */
  amount: number;
  description: string;
  paymentMethod: PaymentMethod | null;
  paymentReference: string | null;
  supplierId: string | null;
  staffId: string | null;
  stockId: string | null;
  receiptUrl: string | null;
  recordedBy: string | null;
  notes: string | null;
  createdAt: Date;
}

/** `createdAt` keeps the given value (else now). */
export type NewTransaction = NewRecord<Transaction>;
