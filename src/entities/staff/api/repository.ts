import { db, type DbAdapter } from "@/shared/db";
import { recordRepository } from "@/shared/lib/record-repository";
import { recordStore } from "@/shared/lib/record-store";
import { defineTable } from "@/shared/lib/sql-builder";
import type { NewStaff, NewStaffAttendance, Staff, StaffAttendance } from "../model/types";

export const staffTable = defineTable<Staff>("staff", {
  id: "text",
  full_name: "text",
  nickname: "text?",
  role: "text",
  phone: "text",
  email: "text?",
  whatsapp: "text?",
  ktp_number: "text?",
  address: "text?",
  joined_at: "instant?",
  exited_at: "instant?",
  basic_salary: "number",
  payment_type: "text?",
  certifications: "json",
  emergency_contact_name: "text?",
  emergency_contact_phone: "text?",
  photo_url: "text?",
  status: { kind: "text", default: "ACTIVE" },
  notes: "text?",
  created_at: "instant?",
  updated_at: "instant?",
});

export const attendanceTable = defineTable<StaffAttendance>("staff_attendance", {
  id: "text",
  staff_id: "text",
  date: "instant?",
  shift_type: "text?",
  check_in_time: "instant?",
  check_out_time: "instant?",
  status: "text",
  notes: "text?",
});

export const rowToStaff = staffTable.fromRow;
export const rowToStaffAttendance = attendanceTable.fromRow;

const staff = recordRepository<Staff, NewStaff>(staffTable, "staff", "ORDER BY full_name ASC");
const attendance = recordRepository<StaffAttendance, NewStaffAttendance>(
  attendanceTable,
  "staffAttendance",
  "ORDER BY staff_id",
);

export const getStaff = (id: string, adapter?: DbAdapter) => staff.get(id, adapter);

export const listStaff = (adapter?: DbAdapter) => staff.list(adapter);
export const countStaff = (adapter?: DbAdapter) => staff.count(adapter);
export const upsertStaff = (input: NewStaff, adapter?: DbAdapter) => staff.upsert(input, adapter);
export const bulkUpsertStaff = (inputs: readonly NewStaff[], adapter?: DbAdapter) => staff.bulkUpsert(inputs, adapter);
export const deleteStaff = (id: string, adapter?: DbAdapter) => staff.remove(id, adapter);

const DAY_MS = 86_400_000;

/** The local day's rows, from the day's local midnight for 24 hours, by staff id. */
export async function listAttendanceByDate(date: Date, adapter: DbAdapter = db): Promise<StaffAttendance[]> {
  const start = new Date(date);
  start.setHours(0, 0, 0, 0);
  const end = new Date(start.getTime() + DAY_MS);
  return recordStore(adapter).list(attendance.kind, { where: { date: { gte: start, lt: end } } });
}

export const upsertAttendance = (input: NewStaffAttendance, adapter?: DbAdapter) => attendance.upsert(input, adapter);
export const bulkUpsertAttendance = (inputs: readonly NewStaffAttendance[], adapter?: DbAdapter) =>
  attendance.bulkUpsert(inputs, adapter);
