import type { DbAdapter } from "@/shared/db";
import { DEMO_CITY, DEMO_PROVINCE, seedIfEmpty } from "@/shared/lib/demo-seed";
import { countSppg, upsertProfile } from "../api/repository";
import { SPPG_SINGLETON_ID, type NewSppg } from "../model/types";

import { DEMO_SPPG_CODE } from "./demo-code";

export function demoProfile(now: Date): NewSppg {
  return {
    id: SPPG_SINGLETON_ID,
    name: "SPPG Tapak Tuan Barat",
    code: DEMO_SPPG_CODE,
    certificationNumber: null,
    address: "Jl. Teuku Cik Ditiro No. 27",
    village: "Gampong Hilir",
    district: "Tapak Tuan",
    city: DEMO_CITY,
    province: DEMO_PROVINCE,
    postalCode: "23711",
    latitude: null,
    longitude: null,
    capacity: 2500,
    kepalaName: "Hendra Saputra",
    kepalaPhone: "0812-6601-2401",
    kepalaEmail: "hendra.saputra@sppg-tapaktuan.id",
    logoUrl: null,
    operatingHoursStart: "05:00",
    operatingHoursEnd: "17:00",
    timezone: "Asia/Jakarta",
    fiscalYearStart: "01-01",
    bankAccountNumber: null,
    bankName: null,
    taxNumber: null,
    notes: null,
    isActive: true,
    createdAt: now,
    updatedAt: now,
  };
}

export function seedSppgIfEmpty(adapter?: DbAdapter, knownCount?: number): Promise<void> {
  return seedIfEmpty({
    count: () => knownCount ?? countSppg(adapter),
    rows: (now) => [demoProfile(now)],
    write: async ([profile]) => {
      await upsertProfile(profile, adapter);
    },
    message: () => "[seed] inserted default SPPG profile",
  });
}
