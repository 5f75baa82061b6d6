import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { staffKeys, type NewStaff, type NewStaffAttendance } from "../model/types";
import { bulkUpsertAttendance, deleteStaff, listAttendanceByDate, listStaff, upsertStaff } from "./repository";

export function useStaffList() {
  return useQuery({ queryKey: staffKeys.lists(), queryFn: () => listStaff() });
}

/** Two instants of the same local day share one cache entry. */
export function useAttendanceByDate(date: Date) {
  return useQuery({
    queryKey: staffKeys.attendance(date),
    queryFn: () => listAttendanceByDate(date),
  });
}

export function useUpsertStaff() {
  return useInvalidatingMutation((input: NewStaff) => upsertStaff(input), [staffKeys.all]);
}

export function useDeleteStaff() {
  return useInvalidatingMutation((id: string) => deleteStaff(id), [staffKeys.all]);
}

export function useBulkUpsertAttendance() {
  return useInvalidatingMutation((rows: readonly NewStaffAttendance[]) => bulkUpsertAttendance(rows), [staffKeys.all]);
}
