import {
  PAYMENT_METHODS,
  SUPPLIER_STATUSES,
  SUPPLIER_TYPES,
  parseProductCategories,
  type NewSupplier,
  type PaymentMethod,
  type Supplier,
} from "@/entities/supplier";
import { DEMO_CITY, DEMO_PROVINCE } from "@/shared/lib/demo-seed";
import { onStepGrid, optionalNumberOf, optionalTextOf, z } from "@/shared/lib/form-schema";

export const SUPPLIER_FORM_ID = "supplier-form";

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
// Minimum lengths count the text as typed, blanks included.
const atLeast = (n: number) => (t: string) => t.length >= n;

export const supplierFormSchema = z.object({
  id: z.string().refine((t) => t.trim() !== ""),
  status: z.enum(SUPPLIER_STATUSES),
  name: z.string().refine(atLeast(3), "Nama minimal 3 karakter"),
  type: z.enum(SUPPLIER_TYPES),
  isLocalUMKM: z.enum(["true", "false"]),
  contactPersonName: z.string().refine(atLeast(3)),
  contactPhone: z.string().refine(atLeast(8)),
  whatsappNumber: z.string(),
  contactEmail: z.string().refine((t) => t.trim() === "" || EMAIL.test(t.trim())),
  address: z.string().refine(atLeast(5)),
  city: z.string(),
  distanceFromSppg: z
    .string()
    .refine((t) => t.trim() === "" || (onStepGrid(t, 1) && Number.isFinite(Number(t)) && Number(t) >= 0)),
  productCategories: z.string(),
  paymentTerms: z.string(),
  preferredPaymentMethod: z.enum(["", ...PAYMENT_METHODS]),
  notes: z.string(),
});

export type SupplierFormValues = z.infer<typeof supplierFormSchema>;

export function newSupplierValues(): SupplierFormValues {
  return {
    id: "",
    status: "ACTIVE",
    name: "",
    type: "UMKM",
    isLocalUMKM: "true",
    contactPersonName: "",
    contactPhone: "",
    whatsappNumber: "",
    contactEmail: "",
    address: "",
    city: DEMO_CITY,
    distanceFromSppg: "",
    productCategories: "",
    paymentTerms: "COD",
    preferredPaymentMethod: "TRANSFER",
    notes: "",
  };
}

const text = (v: string | null | undefined) => v ?? "";

/** An edit form's values: the stored record, its products joined by ", ", missing texts empty. */
export function valuesFromSupplier(s: Supplier): SupplierFormValues {
  return {
    id: s.id,
    status: s.status,
    name: s.name,
    type: s.type,
    isLocalUMKM: s.isLocalUMKM ? "true" : "false",
    contactPersonName: s.contactPersonName,
    contactPhone: s.contactPhone,
    whatsappNumber: text(s.whatsappNumber),
    contactEmail: text(s.contactEmail),
    address: s.address,
    city: text(s.city),
    distanceFromSppg: s.distanceFromSppg === null ? "" : String(s.distanceFromSppg),
    productCategories: parseProductCategories(s.productCategories).join(", "),
    paymentTerms: text(s.paymentTerms),
    preferredPaymentMethod: (PAYMENT_METHODS as readonly string[]).includes(s.preferredPaymentMethod ?? "")
      ? (s.preferredPaymentMethod as PaymentMethod)
      : "",
    notes: text(s.notes),
  };
}

/** The product text split at commas, each part trimmed, empty parts dropped; none → null. */
export function productsJson(textValue: string): string | null {
  const parts = textValue
    .split(",")
    .map((p) => p.trim())
    .filter((p) => p !== "");
  return parts.length === 0 ? null : JSON.stringify(parts);
}

/**
 * The record to save. Saving overwrites every column, so an edit carries back the rating, the
 * counters and every field the form does not show; a new supplier starts at 5.0 and zero.
 */
export function buildSupplierRecord(
  values: SupplierFormValues,
  existing: Supplier | undefined,
  now: Date = new Date(),
): NewSupplier & { createdAt: Date; updatedAt: Date } {
  return {
    id: values.id,
    status: values.status,
    name: values.name,
    type: values.type,
    isLocalUMKM: values.isLocalUMKM === "true",
    contactPersonName: values.contactPersonName,
    contactPhone: values.contactPhone,
    whatsappNumber: optionalTextOf(values.whatsappNumber),
    contactEmail: optionalTextOf(values.contactEmail),
    address: values.address,
    city: optionalTextOf(values.city),
    province: existing ? existing.province : DEMO_PROVINCE,
    distanceFromSppg: optionalNumberOf(values.distanceFromSppg),
    productCategories: productsJson(values.productCategories),
    paymentTerms: optionalTextOf(values.paymentTerms),
    preferredPaymentMethod: values.preferredPaymentMethod === "" ? null : values.preferredPaymentMethod,
    notes: optionalTextOf(values.notes),
    rating: existing ? existing.rating : 5,
    totalOrders: existing ? existing.totalOrders : 0,
    totalSpend: existing ? existing.totalSpend : 0,
    qcFailCount: existing ? existing.qcFailCount : 0,
    latitude: existing?.latitude ?? null,
    longitude: existing?.longitude ?? null,
    bankAccountNumber: existing?.bankAccountNumber ?? null,
    bankName: existing?.bankName ?? null,
    taxNumber: existing?.taxNumber ?? null,
    averageLeadTimeDays: existing?.averageLeadTimeDays ?? null,
    createdAt: existing?.createdAt ?? now,
    updatedAt: now,
  };
}

/** The refusal of a typed id that another supplier already has, or null when it is free. */
export async function takenSupplierIdMessage(
  id: string,
  lookup: (id: string) => Promise<Pick<Supplier, "name"> | null>,
): Promise<string | null> {
  const existing = await lookup(id);
  return existing ? `ID "${id}" sudah dipakai oleh supplier "${existing.name}". Pakai ID berbeda.` : null;
}
