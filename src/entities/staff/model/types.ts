import { localDayKey } from "@/shared/lib/local-date";
import type { NewRecord } from "@/shared/lib/record-repository";
import type { AttendanceStatus, PaymentType, ShiftType, StaffRole, StaffStatus } from "./enums";

/** Every date-time of a staff row reads a stored 0 or NULL as null. */
export interface Staff {
  id: string;
  fullName: string;
  nickname: string | null;
  role: StaffRole;
  phone: string;
  email: string | null;
  whatsapp: string | null;
  ktpNumber: string | null;
  address: string | null;
  joinedAt: Date | null;
  exitedAt: Date | null;
  basicSalary: number | null;
  paymentType: PaymentType | null;
  /** JSON list text of certificate names. */
  certifications: string | null;
  emergencyContactName: string | null;
  emergencyContactPhone: string | null;
  photoUrl: string | null;
  status: StaffStatus;
  notes: string | null;
  createdAt: Date | null;
  updatedAt: Date | null;
}

/** Status defaults to ACTIVE. */
export type NewStaff = NewRecord<Staff, "status">;

export interface StaffAttendance {
  /** "ATT-" + local YYYYMMDD + "-" + staff id: one row per staff member and day. */
  id: string;
  staffId: string;
  /** The day, local midnight. */
  date: Date | null;
  shiftType: ShiftType | null;
  checkInTime: Date | null;
  checkOutTime: Date | null;
  status: AttendanceStatus;
  notes: string | null;
}

/** Every field given by the caller; the table has no creation or change times. */
export type NewStaffAttendance = StaffAttendance;

/** The local calendar day of an instant as YYYY-MM-DD. */
export const dayKey = localDayKey;

export const staffKeys = {
  all: ["staff"] as const,
  lists: () => ["staff", "list"] as const,
  count: () => ["staff", "count"] as const,
  attendance: (date: Date) => ["staff", "attendance", dayKey(date)] as const,
};
