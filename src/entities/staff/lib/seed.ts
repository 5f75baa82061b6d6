import type { DbAdapter } from "@/shared/db";
import { DEMO_STAFF, seedIfEmpty } from "@/shared/lib/demo-seed";
import { bulkUpsertStaff, countStaff } from "../api/repository";
import type { StaffRole } from "../model/enums";
import type { NewStaff } from "../model/types";

type Row = [
  id: string,
  fullName: string,
  nickname: string | null,
  role: StaffRole,
  salary: number,
  phone: string,
  email: string | null,
  certifications: string[] | null,
];

// prettier-ignore
const STAFF: Row[] = [
  [DEMO_STAFF.head, "Hendra Saputra", "Pak Hendra", "KEPALA_SPPG", 8_500_000, "0812-6601-2401", "hendra.saputra@sppg-tapaktuan.id", null],
  [DEMO_STAFF.qcOfficer, "Rina Marlina", "Bu Rina", "QC_OFFICER", 5_500_000, "0812-6601-2402", null, ["Sertifikat Penjamah Makanan", "Pelatihan HACCP Dasar"]],
  [DEMO_STAFF.firstCook, "Budi Santoso", "Pak Budi", "KOKI", 6_200_000, "0812-6601-2403", null, null],
  [DEMO_STAFF.assistantCook, "Sari Wulandari", "Bu Sari", "ASISTEN_KOKI", 3_800_000, "0812-6601-2404", null, null],
  [DEMO_STAFF.logistics, "Agus Prasetyo", "Pak Agus", "STAFF_LOGISTIK", 3_500_000, "0812-6601-2405", null, null],
  [DEMO_STAFF.firstDriver, "Dedi Kurniawan", null, "DRIVER", 4_200_000, "0812-6601-2406", null, null],
  [DEMO_STAFF.secondDriver, "Joko Susilo", null, "DRIVER", 4_200_000, "0812-6601-2407", null, null],
  [DEMO_STAFF.cleaning, "Wati Rahayu", null, "STAFF_KEBERSIHAN", 3_200_000, "0812-6601-2408", null, null],
  [DEMO_STAFF.nutritionist, "Maya Anggraini", "Bu Maya", "AHLI_GIZI", 6_500_000, "0812-6601-2409", "maya.anggraini@sppg-tapaktuan.id", ["STR Nutrisionis", "Sertifikat Penjamah Makanan"]],
  [DEMO_STAFF.accountant, "Fajar Nugroho", null, "AKUNTAN", 5_800_000, "0812-6601-2410", null, null],
  [DEMO_STAFF.secondCook, "Ahmad Fauzi", null, "KOKI", 5_800_000, "0812-6601-2411", null, null],
  [DEMO_STAFF.security, "Rudi Hartono", null, "KEAMANAN", 3_500_000, "0812-6601-2412", null, null],
];

export function demoStaff(now: Date): NewStaff[] {
  const joined = new Date(2025, 0, 15);
  return STAFF.map(([id, fullName, nickname, role, salary, phone, email, certifications]) => ({
    id,
    fullName,
    nickname,
    role,
    phone,
    email,
    whatsapp: null,
    ktpNumber: null,
    address: null,
    joinedAt: joined,
    exitedAt: null,
    basicSalary: salary,
    paymentType: "BULANAN",
    certifications: certifications ? JSON.stringify(certifications) : null,
    emergencyContactName: null,
    emergencyContactPhone: null,
    photoUrl: null,
    status: "ACTIVE",
    notes: null,
    createdAt: now,
    updatedAt: now,
  }));
}

export function seedStaffIfEmpty(adapter?: DbAdapter, knownCount?: number): Promise<void> {
  return seedIfEmpty({
    count: () => knownCount ?? countStaff(adapter),
    rows: demoStaff,
    write: (rows) => bulkUpsertStaff(rows, adapter),
    message: (rows) => `[seed] inserted ${rows.length} demo staff`,
  });
}
