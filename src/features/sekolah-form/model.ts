import { SCHOOL_LEVELS, SCHOOL_STATUSES, type NewSchool, type School } from "@/entities/sekolah";
import { DEMO_CITY, DEMO_PROVINCE } from "@/shared/lib/demo-seed";
import { numberOf, onStepGrid, optionalNumberOf, optionalTextOf, z } from "@/shared/lib/form-schema";

export const SEKOLAH_FORM_ID = "sekolah-form";

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const TIME = /^([01]\d|2[0-3]):[0-5]\d$/;

export const sekolahFormSchema = z.object({
  id: z.string().refine((t) => t.trim() !== "", "ID wajib diisi"),
  npsn: z.string(),
  name: z.string().refine((t) => t.length >= 3, "Nama minimal 3 karakter"),
  level: z.enum(SCHOOL_LEVELS),
  // A fraction is off the input's grid ("Invalid input"); anything under 1 has its own text.
  studentCount: z
    .string()
    .refine((t) => onStepGrid(t, 0) && Number.isFinite(numberOf(t)))
    .refine((t) => numberOf(t) >= 1, "Jumlah siswa minimal 1"),
  address: z.string().refine((t) => t.length >= 5, "Alamat minimal 5 karakter"),
  city: z.string(),
  province: z.string(),
  distanceFromSppg: z
    .string()
    .refine((t) => t.trim() === "" || (onStepGrid(t, 1) && Number.isFinite(Number(t)) && Number(t) >= 0)),
  status: z.enum(SCHOOL_STATUSES),
  contactPersonName: z.string().refine((t) => t.length >= 3, "Nama kontak wajib"),
  contactPersonRole: z.string(),
  contactPhone: z.string().refine((t) => t.length >= 8, "Telepon minimal 8 digit"),
  contactEmail: z.string().refine((t) => t.trim() === "" || EMAIL.test(t.trim()), "Format email tidak valid"),
  receivingScheduleStart: z.string().refine((t) => t === "" || TIME.test(t)),
  receivingScheduleEnd: z.string().refine((t) => t === "" || TIME.test(t)),
  specialNotes: z.string(),
});

export type SekolahFormValues = z.infer<typeof sekolahFormSchema>;

/** A new school's starting values: the demo region, 09:00–10:00, and 0 students (must be raised). */
export function newSekolahValues(): SekolahFormValues {
  return {
    id: "",
    npsn: "",
    name: "",
    level: "SD",
    studentCount: "0",
    address: "",
    city: DEMO_CITY,
    province: DEMO_PROVINCE,
    distanceFromSppg: "",
    status: "AKTIF",
    contactPersonName: "",
    contactPersonRole: "Kepala Sekolah",
    contactPhone: "",
    contactEmail: "",
    receivingScheduleStart: "09:00",
    receivingScheduleEnd: "10:00",
    specialNotes: "",
  };
}

const text = (v: string | null | undefined) => v ?? "";

/** An edit form's values: the stored record, missing texts as empty fields. */
export function valuesFromSchool(school: School): SekolahFormValues {
  return {
    id: school.id,
    npsn: text(school.npsn),
    name: school.name,
    level: school.level,
    studentCount: String(school.studentCount),
    address: school.address,
    city: text(school.city),
    province: text(school.province),
    distanceFromSppg: school.distanceFromSppg === null ? "" : String(school.distanceFromSppg),
    status: school.status,
    contactPersonName: school.contactPersonName,
    contactPersonRole: text(school.contactPersonRole),
    contactPhone: school.contactPhone,
    contactEmail: text(school.contactEmail),
    receivingScheduleStart: text(school.receivingScheduleStart),
    receivingScheduleEnd: text(school.receivingScheduleEnd),
    specialNotes: text(school.specialNotes),
  };
}

/**
 * The record to save. Saving overwrites every column, so an edit carries back what the form
 * does not show; the two level flags always follow the chosen level.
 */
export function buildSchoolRecord(
  values: SekolahFormValues,
  existing: School | undefined,
  now: Date = new Date(),
): NewSchool & { createdAt: Date; updatedAt: Date } {
  return {
    id: values.id,
    npsn: optionalTextOf(values.npsn),
    name: values.name,
    level: values.level,
    studentCount: numberOf(values.studentCount),
    address: values.address,
    city: optionalTextOf(values.city),
    province: optionalTextOf(values.province),
    distanceFromSppg: optionalNumberOf(values.distanceFromSppg),
    status: values.status,
    contactPersonName: values.contactPersonName,
    contactPersonRole: optionalTextOf(values.contactPersonRole),
    contactPhone: values.contactPhone,
    contactEmail: optionalTextOf(values.contactEmail),
    receivingScheduleStart: optionalTextOf(values.receivingScheduleStart),
    receivingScheduleEnd: optionalTextOf(values.receivingScheduleEnd),
    specialNotes: optionalTextOf(values.specialNotes),
    isPesantren: values.level === "PESANTREN",
    isInklusi: values.level === "INKLUSI",
    village: existing?.village ?? null,
    district: existing?.district ?? null,
    postalCode: existing?.postalCode ?? null,
    latitude: existing?.latitude ?? null,
    longitude: existing?.longitude ?? null,
    estimatedDeliveryMinutes: existing?.estimatedDeliveryMinutes ?? null,
    partnershipStartDate: existing?.partnershipStartDate ?? null,
    partnershipEndDate: existing?.partnershipEndDate ?? null,
    createdAt: existing?.createdAt ?? now,
    updatedAt: now,
  };
}

/** The refusal of a typed id that another school already has, or null when it is free. */
export async function takenSchoolIdMessage(
  id: string,
  lookup: (id: string) => Promise<Pick<School, "name"> | null>,
): Promise<string | null> {
  const existing = await lookup(id);
  return existing ? `ID "${id}" sudah dipakai oleh sekolah "${existing.name}". Pakai ID berbeda.` : null;
}
