import type { AttendanceStatus, NewStaffAttendance, ShiftType, Staff, StaffAttendance } from "@/entities/staff";
import { optionalTextOf } from "@/shared/lib/form-schema";
import { attendanceId } from "@/shared/lib/ids";
import { localDayKey } from "@/shared/lib/local-date";
import type { PillTone } from "@/shared/ui";

/** The order the sheet shows statuses in (the stored enumeration's order differs). */
export const SHEET_STATUSES: readonly AttendanceStatus[] = ["PRESENT", "HALF_DAY", "SICK", "LEAVE", "ABSENT"];

export const STATUS_LOOK: Record<AttendanceStatus, { label: string; tone: PillTone }> = {
  PRESENT: { label: "Hadir", tone: "green" },
  HALF_DAY: { label: "Setengah", tone: "amber" },
  SICK: { label: "Sakit", tone: "amber" },
  LEAVE: { label: "Cuti", tone: "blue" },
  ABSENT: { label: "Absen", tone: "red" },
};

export const SHIFT_LABEL: Record<ShiftType, string> = {
  PAGI: "Pagi (05–11)",
  SIANG: "Siang (11–14)",
  MALAM: "Malam (14–22)",
  FULL_DAY: "Full Day",
};

/** One active member's line on the sheet, as edited on screen until saved. */
export interface SheetRow {
  staffId: string;
  shiftType: ShiftType | "";
  status: AttendanceStatus;
  notes: string;
  /** The id of the day's stored record, when there is one. */
  existingId: string | null;
}

type Member = Pick<Staff, "id" | "status">;
type Stored = Pick<StaffAttendance, "id" | "staffId" | "shiftType" | "status" | "notes">;

/** Active members only, in the list's order; a stored record of the day fills its member's row. */
export function buildSheetRows(staff: readonly Member[], records: readonly Stored[]): SheetRow[] {
  const byStaff = new Map<string, Stored>();
  for (const r of records) if (!byStaff.has(r.staffId)) byStaff.set(r.staffId, r);
  return staff
    .filter((s) => s.status === "ACTIVE")
    .map((s) => {
      const stored = byStaff.get(s.id);
      return stored
        ? {
            staffId: s.id,
            shiftType: stored.shiftType ?? "",
            status: stored.status,
            notes: stored.notes ?? "",
            existingId: stored.id,
          }
        : { staffId: s.id, shiftType: "", status: "PRESENT", notes: "", existingId: null };
    });
}

/**
 * What the rows are built from, as text: the same for a re-read of equal rows (which arrive
 * as new objects), different when the day, the active members or the day's records change.
 */
export function sheetKey(
  day: Date,
  staff: readonly Member[],
  records: readonly (Stored & Pick<StaffAttendance, "date">)[],
): string {
  return JSON.stringify([
    localDayKey(day),
    staff.map((s) => [s.id, s.status]),
    records.map((r) => [r.id, r.staffId, r.shiftType, r.status, r.notes, r.date?.getTime() ?? null]),
  ]);
}

export function statusCounts(rows: readonly Pick<SheetRow, "status">[]): Record<AttendanceStatus, number> {
  const counts: Record<AttendanceStatus, number> = { PRESENT: 0, HALF_DAY: 0, SICK: 0, LEAVE: 0, ABSENT: 0 };
  for (const r of rows) counts[r.status] += 1;
  return counts;
}

/** One record per row, changed or not, dated at the local midnight of the rows' own day. */
export function attendanceRecords(rows: readonly SheetRow[], day: Date): NewStaffAttendance[] {
  const date = startOfLocalDay(day);
  return rows.map((r) => ({
    id: r.existingId ?? attendanceId(date, r.staffId),
    staffId: r.staffId,
    date,
    shiftType: r.shiftType === "" ? null : r.shiftType,
    checkInTime: null,
    checkOutTime: null,
    status: r.status,
    notes: optionalTextOf(r.notes),
  }));
}

export function startOfLocalDay(at: Date): Date {
  return new Date(at.getFullYear(), at.getMonth(), at.getDate());
}

/** The local midnight `delta` calendar days away (a day is not always 24 hours). */
export function shiftDay(day: Date, delta: number): Date {
  return new Date(day.getFullYear(), day.getMonth(), day.getDate() + delta);
}

/** Local midnight of a whole, real YYYY-MM-DD; null for a half-typed or impossible date. */
export function parseDayField(text: string): Date | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text.trim());
  if (!match) return null;
  const [y, m, d] = [Number(match[1]), Number(match[2]), Number(match[3])];
  const date = new Date(y, m - 1, d);
  return date.getFullYear() === y && date.getMonth() === m - 1 && date.getDate() === d ? date : null;
}
