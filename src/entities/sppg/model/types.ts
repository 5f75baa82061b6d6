import type { NewRecord } from "@/shared/lib/record-repository";

/** The one profile row's id, shared by the demo data and the profile form. */
export const SPPG_SINGLETON_ID = "sppg-profile";
export const DEFAULT_TIMEZONE = "Asia/Jakarta";

export interface Sppg {
  id: string;
  name: string;
  code: string;
  certificationNumber: string | null;
  address: string;
  village: string | null;
  district: string | null;
  city: string;
  province: string;
  postalCode: string | null;
  latitude: number | null;
  longitude: number | null;
  capacity: number;
  kepalaName: string;
  kepalaPhone: string | null;
  kepalaEmail: string | null;
  logoUrl: string | null;
  operatingHoursStart: string | null;
  operatingHoursEnd: string | null;
  timezone: string;
  fiscalYearStart: string | null;
  bankAccountNumber: string | null;
  bankName: string | null;
  taxNumber: string | null;
  notes: string | null;
  isActive: boolean;
  createdAt: Date;
  updatedAt: Date;
}

/** Timezone defaults to Asia/Jakarta. */
export type NewSppg = NewRecord<Sppg, "timezone">;

export const sppgKeys = {
  all: ["sppg"] as const,
  profile: () => ["sppg", "profile"] as const,
};
