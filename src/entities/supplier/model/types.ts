import type { NewRecord } from "@/shared/lib/record-repository";
import type { PaymentMethod, SupplierStatus, SupplierType } from "./enums";

export interface Supplier {
  id: string;
  name: string;
  type: SupplierType;
  isLocalUMKM: boolean;
  contactPersonName: string;
  contactPhone: string;
  contactEmail: string | null;
  whatsappNumber: string | null;
  address: string;
  city: string | null;
  province: string | null;
  latitude: number | null;
  longitude: number | null;
  distanceFromSppg: number | null;
  bankAccountNumber: string | null;
  bankName: string | null;
  taxNumber: string | null;
  /** JSON list text; read with parseProductCategories. */
  productCategories: string | null;
  averageLeadTimeDays: number | null;
  paymentTerms: string | null;
  preferredPaymentMethod: PaymentMethod | null;
  rating: number;
  totalOrders: number;
  totalSpend: number;
  qcFailCount: number;
  status: SupplierStatus;
  notes: string | null;
  createdAt: Date;
  updatedAt: Date;
}

/** Defaults: rating 5, totals and QC failures 0, status ACTIVE. */
export type NewSupplier = NewRecord<Supplier, "rating" | "totalOrders" | "totalSpend" | "qcFailCount" | "status">;

export const supplierKeys = {
  all: ["supplier"] as const,
  lists: () => ["supplier", "list"] as const,
  details: () => ["supplier", "detail"] as const,
  detail: (id: string) => ["supplier", "detail", id] as const,
  count: () => ["supplier", "count"] as const,
};
