import type { NewRecord } from "@/shared/lib/record-repository";

export const SCHOOL_LEVELS = ["TK", "SD", "SMP", "SMA", "SMK", "PESANTREN", "INKLUSI"] as const;
export type SchoolLevel = (typeof SCHOOL_LEVELS)[number];

export const SCHOOL_STATUSES = ["AKTIF", "INVESTIGASI", "NONAKTIF"] as const;
export type SchoolStatus = (typeof SCHOOL_STATUSES)[number];

export interface School {
  id: string;
  name: string;
  /** National registry number; unique among the schools that have one. */
  npsn: string | null;
  level: SchoolLevel;
  address: string;
  village: string | null;
  district: string | null;
  city: string | null;
  province: string | null;
  postalCode: string | null;
  latitude: number | null;
  longitude: number | null;
  distanceFromSppg: number | null;
  estimatedDeliveryMinutes: number | null;
  studentCount: number;
  contactPersonName: string;
  contactPersonRole: string | null;
  contactPhone: string;
  contactEmail: string | null;
  isPesantren: boolean;
  isInklusi: boolean;
  specialNotes: string | null;
  receivingScheduleStart: string | null;
  receivingScheduleEnd: string | null;
  status: SchoolStatus;
  partnershipStartDate: Date | null;
  partnershipEndDate: Date | null;
  createdAt: Date;
  updatedAt: Date;
}

/** Status defaults to AKTIF. */
export type NewSchool = NewRecord<School, "status">;

export const sekolahKeys = {
  all: ["sekolah"] as const,
  lists: () => ["sekolah", "list"] as const,
  details: () => ["sekolah", "detail"] as const,
  detail: (id: string) => ["sekolah", "detail", id] as const,
  count: () => ["sekolah", "count"] as const,
};
