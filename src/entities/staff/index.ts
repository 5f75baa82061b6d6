import type { DbAdapter } from "@/shared/db";
export {
  dayKey,
  type NewStaff,
  type NewStaffAttendance,
  type Staff,
  type StaffAttendance,
  staffKeys,
} from "./model/types";
export {
  ATTENDANCE_STATUSES,
  type AttendanceStatus,
  PAYMENT_TYPES,
  type PaymentType,
  ROLE_LABEL,
  SHIFT_TYPES,
  type ShiftType,
  STAFF_ROLES,
  STAFF_STATUSES,
  type StaffRole,
  type StaffStatus,
} from "./model/enums";
export {
  attendanceTable,
  bulkUpsertAttendance,
  bulkUpsertStaff,
  countStaff,
  deleteStaff,
  getStaff,
  listAttendanceByDate,
  listStaff,
  rowToStaff,
  rowToStaffAttendance,
  staffTable,
  upsertAttendance,
  upsertStaff,
} from "./api/repository";
export {
  useAttendanceByDate,
  useBulkUpsertAttendance,
  useDeleteStaff,
  useStaffList,
  useUpsertStaff,
} from "./api/queries";
export { useStaffName, staffNameResolver, displayName } from "./lib/useStaffName";
// The demo data loads only on a start that finds the table empty (`load` fetches it ahead).
const demoSet = () => import("./lib/seed");
export const seedStaffIfEmpty = Object.assign(
  (adapter?: DbAdapter, count?: number): Promise<void> => demoSet().then((m) => m.seedStaffIfEmpty(adapter, count)),
  { load: demoSet },
);
