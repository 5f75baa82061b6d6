import {
  PAYMENT_TYPES,
  STAFF_ROLES,
  STAFF_STATUSES,
  type NewStaff,
  type Staff,
  type StaffStatus,
} from "@/entities/staff";
import { onStepGrid, optionalNumberOf, optionalTextOf, z } from "@/shared/lib/form-schema";
import { fromLocalDayKey, localDayKey } from "@/shared/lib/local-date";

export const STAFF_FORM_ID = "staff-form";

export const STAFF_STATUS_CHOICES: readonly { value: StaffStatus; label: string }[] = [
  { value: "ACTIVE", label: "Aktif" },
  { value: "ON_LEAVE", label: "Cuti" },
  { value: "INACTIVE", label: "Nonaktif" },
];

/** "" is the "—" choice: no payment system. */
export const PAYMENT_CHOICES: readonly { value: "" | (typeof PAYMENT_TYPES)[number]; label: string }[] = [
  { value: "", label: "—" },
  { value: "HARIAN", label: "Harian" },
  { value: "MINGGUAN", label: "Mingguan" },
  { value: "BULANAN", label: "Bulanan" },
];

const DATE = /^\d{4}-\d{2}-\d{2}$/;

/** An optional e-mail: empty passes, anything typed must be an address. */
export const optionalEmail = z.string().refine((v) => v === "" || z.email().safeParse(v).success);

export const staffFormSchema = z.object({
  id: z.string().min(1),
  status: z.enum(STAFF_STATUSES),
  fullName: z.string().min(3),
  nickname: z.string(),
  role: z.enum(STAFF_ROLES),
  phone: z.string().min(8),
  whatsapp: z.string(),
  email: optionalEmail,
  ktpNumber: z.string(),
  joinedAt: z.string().min(1, "Tanggal masuk wajib").regex(DATE),
  // The input has no step, so whole rupiah only.
  basicSalary: z
    .string()
    .refine((t) => t.trim() === "" || (onStepGrid(t, 0) && Number.isFinite(Number(t)) && Number(t) >= 0)),
  paymentType: z.enum(["", ...PAYMENT_TYPES]),
  address: z.string(),
  notes: z.string(),
});

export type StaffFormValues = z.infer<typeof staffFormSchema>;

/** The form's values when it opens: a stored member's, or the start values of a new one. */
export function staffFormDefaults(initial: Staff | undefined, now: Date = new Date()): StaffFormValues {
  if (!initial) {
    return {
      id: "",
      status: "ACTIVE",
      fullName: "",
      nickname: "",
      role: "KOKI",
      phone: "",
      whatsapp: "",
      email: "",
      ktpNumber: "",
      joinedAt: localDayKey(now),
      basicSalary: "",
      paymentType: "BULANAN",
      address: "",
      notes: "",
    };
  }
  return {
    id: initial.id,
    status: initial.status,
    fullName: initial.fullName,
    nickname: initial.nickname ?? "",
    role: initial.role,
    phone: initial.phone,
    whatsapp: initial.whatsapp ?? "",
    email: initial.email ?? "",
    ktpNumber: initial.ktpNumber ?? "",
    joinedAt: initial.joinedAt ? localDayKey(initial.joinedAt) : "",
    basicSalary: initial.basicSalary === null ? "" : String(initial.basicSalary),
    paymentType: initial.paymentType ?? "",
    address: initial.address ?? "",
    notes: initial.notes ?? "",
  };
}

/**
 * The record to save. A save overwrites every column, so an edit carries back the fields the
 * form does not show; a new member has none of them.
 */
export function buildStaffRecord(
  values: StaffFormValues,
  initial: Staff | undefined,
  now: Date = new Date(),
): NewStaff {
  return {
    id: values.id,
    fullName: values.fullName,
    nickname: optionalTextOf(values.nickname),
    role: values.role,
    phone: values.phone,
    email: optionalTextOf(values.email),
    whatsapp: optionalTextOf(values.whatsapp),
    ktpNumber: optionalTextOf(values.ktpNumber),
    address: optionalTextOf(values.address),
    joinedAt: fromLocalDayKey(values.joinedAt),
    exitedAt: initial?.exitedAt ?? null,
    basicSalary: optionalNumberOf(values.basicSalary),
    paymentType: values.paymentType === "" ? null : values.paymentType,
    certifications: initial?.certifications ?? null,
    emergencyContactName: initial?.emergencyContactName ?? null,
    emergencyContactPhone: initial?.emergencyContactPhone ?? null,
    photoUrl: initial?.photoUrl ?? null,
    status: values.status,
    notes: optionalTextOf(values.notes),
    createdAt: initial?.createdAt ?? now,
    updatedAt: now,
  };
}

/** The refusal for a typed id that another member already has, or null when it is free. */
export async function takenStaffIdMessage(
  id: string,
  lookup: (id: string) => Promise<Pick<Staff, "fullName"> | null>,
): Promise<string | null> {
  const existing = await lookup(id);
  return existing ? `ID "${id}" sudah dipakai oleh staff "${existing.fullName}". Pakai ID berbeda.` : null;
}
