import { format } from "date-fns";
import { id as localeId } from "date-fns/locale";
import { ROLE_LABEL, type Staff, type StaffRole, type StaffStatus } from "@/entities/staff";
import { formatRupiah } from "@/shared/lib/format";
import type { PillTone } from "@/shared/ui";
import { searchNeedle } from "@/shared/lib/text-search";

type Member = Pick<Staff, "fullName" | "nickname" | "role" | "status" | "basicSalary">;

/** Σ basic salary of every member, whatever the status; no salary counts 0. */
export function payrollSum(staff: readonly Pick<Staff, "basicSalary">[]): number {
  return staff.reduce((sum, s) => sum + (s.basicSalary ?? 0), 0);
}

export const activeCount = (staff: readonly Pick<Staff, "status">[]) =>
  staff.filter((s) => s.status === "ACTIVE").length;

export function staffSubtitle(staff: readonly Member[]): string {
  return `${staff.length} staff · ${activeCount(staff)} aktif · payroll bulanan ${formatRupiah(payrollSum(staff))}`;
}

export interface StaffTile {
  label: string;
  count: number;
  sub: string | null;
}

const KITCHEN: readonly StaffRole[] = ["KOKI", "ASISTEN_KOKI", "STAFF_LOGISTIK"];
const COMPLIANCE: readonly StaffRole[] = ["AHLI_GIZI", "QC_OFFICER", "AKUNTAN", "KEPALA_SPPG"];
const SUPPORT: readonly StaffRole[] = ["DRIVER", "STAFF_KEBERSIHAN", "KEAMANAN"];

/** Head counts over all staff, whatever their status. */
export function staffTiles(staff: readonly Pick<Staff, "role" | "status">[]): StaffTile[] {
  const count = (roles: readonly StaffRole[]) => staff.filter((s) => roles.includes(s.role)).length;
  return [
    { label: "Total Staff", count: staff.length, sub: `${activeCount(staff)} aktif` },
    { label: "Tim Dapur", count: count(KITCHEN), sub: "Koki + asisten + logistik" },
    { label: "Compliance & Admin", count: count(COMPLIANCE), sub: "Kepala + gizi + QC + akuntan" },
    { label: "Driver & Support", count: count(SUPPORT), sub: null },
  ];
}

/** Trimmed, case-blind substring of full name, nickname or role label; empty shows all. */
export function filterStaff<T extends Pick<Staff, "fullName" | "nickname" | "role">>(
  staff: readonly T[],
  query: string,
): T[] {
  const needle = searchNeedle(query);
  if (!needle) return [...staff];
  return staff.filter((s) =>
    [s.fullName, s.nickname ?? "", ROLE_LABEL[s.role] ?? ""].some((text) => text.toLowerCase().includes(needle)),
  );
}

export const salaryCell = (salary: number | null): string => (salary ? formatRupiah(salary) : "—");

export const joinedCell = (joinedAt: Date | null): string =>
  joinedAt ? format(joinedAt, "d MMM yyyy", { locale: localeId }) : "—";

export const STAFF_STATUS_PILL: Record<StaffStatus, { label: string; tone: PillTone }> = {
  ACTIVE: { label: "Aktif", tone: "green" },
  ON_LEAVE: { label: "Cuti", tone: "amber" },
  INACTIVE: { label: "Nonaktif", tone: "gray" },
};
