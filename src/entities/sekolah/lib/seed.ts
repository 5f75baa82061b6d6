import type { DbAdapter } from "@/shared/db";
import { DEMO_CITY, DEMO_INCIDENT_NOTE, DEMO_PROVINCE, seedIfEmpty } from "@/shared/lib/demo-seed";
import { bulkUpsertSchools, countSchools } from "../api/repository";
import type { NewSchool, SchoolLevel, SchoolStatus } from "../model/types";

type Row = [
  id: string,
  name: string,
  npsn: string,
  level: SchoolLevel,
  students: number,
  km: number,
  minutes: number,
  window: [string, string],
  status: SchoolStatus,
  address: string,
  village: string,
  contact: string,
  phone: string,
];

const EARLY: [string, string] = ["09:00", "10:00"];
const LATE: [string, string] = ["09:30", "10:30"];

// prettier-ignore
const SCHOOLS: Row[] = [
  ["SDN-1101-003", "SD Negeri 3 Tapak Tuan", "10105231", "SD", 290, 3.1, 12, EARLY, "AKTIF", "Jl. Merdeka No. 14", "Gampong Padang", "Nurhayati", "0852-7701-1003"],
  ["SDN-1101-007", "SD Negeri 7 Tapak Tuan", "10105235", "SD", 330, 4.5, 18, EARLY, "AKTIF", "Jl. Syiah Kuala No. 3", "Gampong Air Berudang", "Zulkifli Amri", "0852-7701-1007"],
  ["SDN-1101-009", "SD Negeri 9 Tapak Tuan", "10105237", "SD", 250, 3.4, 14, EARLY, "AKTIF", "Jl. Cut Nyak Dhien No. 21", "Gampong Lhok Bengkuang", "Rosmawati", "0852-7701-1009"],
  ["SDN-1101-011", "SD Negeri 11 Tapak Tuan", "10105239", "SD", 220, 2.8, 11, EARLY, "INVESTIGASI", "Jl. Pelabuhan No. 8", "Gampong Pasar", "Muhammad Yusuf", "0852-7701-1011"],
  ["SDN-1101-012", "SD Negeri 12 Tapak Tuan", "10105240", "SD", 280, 4.2, 16, EARLY, "AKTIF", "Jl. Iskandar Muda No. 40", "Gampong Hulu", "Fitriani", "0852-7701-1012"],
  ["SDN-1101-018", "SD Negeri 18 Tapak Tuan", "10105246", "SD", 320, 6.8, 25, LATE, "AKTIF", "Jl. Batu Itam No. 2", "Gampong Batu Itam", "Syamsul Bahri", "0852-7701-1018"],
  ["SDN-1101-024", "SD Negeri 24 Tapak Tuan", "10105252", "SD", 300, 5.1, 20, LATE, "AKTIF", "Jl. Lhok Keutapang No. 11", "Gampong Lhok Keutapang", "Khairunnisa", "0852-7701-1024"],
  ["MTS-1101-003", "MTs Negeri 3 Aceh Selatan", "10114563", "SMP", 410, 7.9, 28, LATE, "AKTIF", "Jl. Pesantren No. 5", "Gampong Panton Luas", "Abdul Manaf", "0852-7701-2003"],
];

export const DEMO_SCHOOL_IDS = SCHOOLS.map((s) => s[0]);
/** Portions each demo school receives: its student count. */
export const DEMO_SCHOOL_STUDENTS = SCHOOLS.map((s) => s[4]);
export const DEMO_INVESTIGATED_SCHOOL = "SDN-1101-011";

export function demoSchools(now: Date): NewSchool[] {
  return SCHOOLS.map(
    ([id, name, npsn, level, students, km, minutes, [start, end], status, address, village, contact, phone], i) => ({
      id,
      name,
      npsn,
      level,
      address,
      village,
      district: "Tapak Tuan",
      city: DEMO_CITY,
      province: DEMO_PROVINCE,
      postalCode: null,
      latitude: null,
      longitude: null,
      distanceFromSppg: km,
      estimatedDeliveryMinutes: minutes,
      studentCount: students,
      contactPersonName: contact,
      contactPersonRole: i === SCHOOLS.length - 1 ? "Kepala Madrasah" : "Kepala Sekolah",
      contactPhone: phone,
      contactEmail: null,
      isPesantren: false,
      isInklusi: false,
      specialNotes: status === "INVESTIGASI" ? DEMO_INCIDENT_NOTE : null,
      receivingScheduleStart: start,
      receivingScheduleEnd: end,
      status,
      partnershipStartDate: null,
      partnershipEndDate: null,
      createdAt: now,
      updatedAt: now,
    }),
  );
}

export function seedSchoolsIfEmpty(adapter?: DbAdapter, knownCount?: number): Promise<void> {
  return seedIfEmpty({
    count: () => knownCount ?? countSchools(adapter),
    rows: demoSchools,
    write: (rows) => bulkUpsertSchools(rows, adapter),
    message: (rows) => `[seed] inserted ${rows.length} demo schools`,
  });
}
