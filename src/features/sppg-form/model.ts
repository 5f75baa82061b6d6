import { DEFAULT_TIMEZONE, SPPG_SINGLETON_ID, type NewSppg, type Sppg } from "@/entities/sppg";
import { numberOf, onStepGrid, optionalTextOf, z } from "@/shared/lib/form-schema";

export const SPPG_FORM_ID = "sppg-form";

const TIME = /^$|^([01]\d|2[0-3]):[0-5]\d$/;

/** An optional e-mail: empty passes, anything typed must be an address. */
const optionalEmail = z.string().refine((v) => v === "" || z.email().safeParse(v).success);

export const sppgFormSchema = z.object({
  name: z.string().min(3, "Minimal 3 karakter"),
  code: z.string().min(3, "Kode BGN wajib"),
  certificationNumber: z.string(),
  address: z.string().min(5),
  village: z.string(),
  district: z.string(),
  city: z.string().min(2),
  province: z.string().min(2),
  postalCode: z.string(),
  // Read as a number: an empty field is 0 and so below the minimum; whole portions only.
  capacity: z
    .string()
    .refine((t) => onStepGrid(t, 0) && Number.isFinite(numberOf(t)))
    .refine((t) => !(numberOf(t) < 1), "Minimal 1 porsi"),
  kepalaName: z.string().min(3),
  kepalaPhone: z.string(),
  kepalaEmail: optionalEmail,
  operatingHoursStart: z.string().regex(TIME),
  operatingHoursEnd: z.string().regex(TIME),
  bankName: z.string(),
  bankAccountNumber: z.string(),
  taxNumber: z.string(),
  notes: z.string(),
});

export type SppgFormValues = z.infer<typeof sppgFormSchema>;

/** The form's values when it opens: the stored profile's, or the start values of a new one. */
export function sppgFormDefaults(initial: Sppg | null | undefined): SppgFormValues {
  const text = (v: string | null | undefined) => v ?? "";
  return {
    name: text(initial?.name),
    code: text(initial?.code),
    certificationNumber: text(initial?.certificationNumber),
    address: text(initial?.address),
    village: text(initial?.village),
    district: text(initial?.district),
    city: text(initial?.city),
    province: text(initial?.province),
    postalCode: text(initial?.postalCode),
    capacity: initial ? String(initial.capacity) : "1000",
    kepalaName: text(initial?.kepalaName),
    kepalaPhone: text(initial?.kepalaPhone),
    kepalaEmail: text(initial?.kepalaEmail),
    operatingHoursStart: initial ? text(initial.operatingHoursStart) : "05:30",
    operatingHoursEnd: initial ? text(initial.operatingHoursEnd) : "14:00",
    bankName: text(initial?.bankName),
    bankAccountNumber: text(initial?.bankAccountNumber),
    taxNumber: text(initial?.taxNumber),
    notes: text(initial?.notes),
  };
}

/**
 * The profile row to save. A new profile takes the one fixed id, so a save never adds a second
 * row; an edit keeps its id and carries back what the form does not show.
 */
export function buildSppgRecord(
  values: SppgFormValues,
  initial: Sppg | null | undefined,
  now: Date = new Date(),
): NewSppg {
  return {
    id: initial?.id ?? SPPG_SINGLETON_ID,
    name: values.name,
    code: values.code,
    certificationNumber: optionalTextOf(values.certificationNumber),
    address: values.address,
    village: optionalTextOf(values.village),
    district: optionalTextOf(values.district),
    city: values.city,
    province: values.province,
    postalCode: optionalTextOf(values.postalCode),
    latitude: initial?.latitude ?? null,
    longitude: initial?.longitude ?? null,
    capacity: numberOf(values.capacity),
    kepalaName: values.kepalaName,
    kepalaPhone: optionalTextOf(values.kepalaPhone),
    kepalaEmail: optionalTextOf(values.kepalaEmail),
    logoUrl: initial?.logoUrl ?? null,
    operatingHoursStart: optionalTextOf(values.operatingHoursStart),
    operatingHoursEnd: optionalTextOf(values.operatingHoursEnd),
    timezone: initial?.timezone ?? DEFAULT_TIMEZONE,
    fiscalYearStart: initial?.fiscalYearStart ?? null,
    bankAccountNumber: optionalTextOf(values.bankAccountNumber),
    bankName: optionalTextOf(values.bankName),
    taxNumber: optionalTextOf(values.taxNumber),
    notes: optionalTextOf(values.notes),
    isActive: true,
    createdAt: initial?.createdAt ?? now,
    updatedAt: now,
  };
}
