export const STAFF_ROLES = [
  "KEPALA_SPPG",
  "AHLI_GIZI",
  "AKUNTAN",
  "KOKI",
  "ASISTEN_KOKI",
  "DRIVER",
  "QC_OFFICER",
  "STAFF_LOGISTIK",
  "STAFF_KEBERSIHAN",
  "KEAMANAN",
] as const;
export type StaffRole = (typeof STAFF_ROLES)[number];

export const ROLE_LABEL: Record<StaffRole, string> = {
  KEPALA_SPPG: "Kepala SPPG",
  AHLI_GIZI: "Ahli Gizi",
  AKUNTAN: "Akuntan",
  KOKI: "Koki",
  ASISTEN_KOKI: "Asisten Koki",
  DRIVER: "Driver",
  QC_OFFICER: "QC Officer",
  STAFF_LOGISTIK: "Staff Logistik",
  STAFF_KEBERSIHAN: "Staff Kebersihan",
  KEAMANAN: "Keamanan",
};

export const STAFF_STATUSES = ["ACTIVE", "ON_LEAVE", "INACTIVE"] as const;
export type StaffStatus = (typeof STAFF_STATUSES)[number];

export const PAYMENT_TYPES = ["HARIAN", "MINGGUAN", "BULANAN"] as const;
export type PaymentType = (typeof PAYMENT_TYPES)[number];

export const SHIFT_TYPES = ["PAGI", "SIANG", "MALAM", "FULL_DAY"] as const;
export type ShiftType = (typeof SHIFT_TYPES)[number];

export const ATTENDANCE_STATUSES = ["PRESENT", "ABSENT", "SICK", "LEAVE", "HALF_DAY"] as const;
export type AttendanceStatus = (typeof ATTENDANCE_STATUSES)[number];
