import type { School, SchoolStatus } from "@/entities/sekolah";
import type { PillTone } from "@/shared/ui";
import { toFixedHalfUp } from "@/shared/lib/round";
import { searchNeedle } from "@/shared/lib/text-search";

export interface SchoolStats {
  total: number;
  students: number;
  /** Mean distance over the schools that record one (0 included); 0 when none does. */
  meanDistance: number;
  sd: number;
  smp: number;
  smaSmk: number;
  others: number;
  investigating: number;
  /** The first school under investigation in list order, or null. */
  firstInvestigating: string | null;
}

/** The screen's figures, over every school whatever the search. */
export function schoolStats(schools: readonly School[]): SchoolStats {
  let students = 0;
  let distanceSum = 0;
  let withDistance = 0;
  let sd = 0;
  let smp = 0;
  let smaSmk = 0;
  let investigating = 0;
  let firstInvestigating: string | null = null;
  for (const s of schools) {
    students += s.studentCount;
    if (s.distanceFromSppg !== null && s.distanceFromSppg !== undefined) {
      distanceSum += s.distanceFromSppg;
      withDistance += 1;
    }
    if (s.level === "SD") sd += 1;
    else if (s.level === "SMP") smp += 1;
    else if (s.level === "SMA" || s.level === "SMK") smaSmk += 1;
    if (s.status === "INVESTIGASI") {
      investigating += 1;
      firstInvestigating ??= s.name;
    }
  }
  return {
    total: schools.length,
    students,
    meanDistance: withDistance === 0 ? 0 : distanceSum / withDistance,
    sd,
    smp,
    smaSmk,
    others: schools.length - sd - smp - smaSmk,
    investigating,
    firstInvestigating,
  };
}

/** One decimal, halves up, with a point: 3.25 → "3.3". */
export const oneDecimal = (value: number): string => toFixedHalfUp(value, 1);

/** Schools whose name, id or contact person contains the query; list order kept. */
export function filterSchools(schools: readonly School[], query: string): School[] {
  const q = searchNeedle(query);
  if (q === "") return [...schools];
  return schools.filter(
    (s) =>
      s.name.toLowerCase().includes(q) ||
      s.id.toLowerCase().includes(q) ||
      s.contactPersonName.toLowerCase().includes(q),
  );
}

/** "Jarak": one decimal and km, or "—" when none is recorded or it is 0. */
export function distanceCell(distance: number | null): string {
  return distance === null || distance === 0 ? "—" : `${oneDecimal(distance)} km`;
}

/** "Pengiriman": the receiving window joined by an en dash, or "—" unless both ends are set. */
export function windowCell(start: string | null, end: string | null): string {
  return start && end ? `${start}–${end}` : "—";
}

/** The line under a school's name: id, level and the NPSN when one is recorded. */
export function schoolSubline(school: Pick<School, "id" | "level" | "npsn">): string {
  return `${school.id} · ${school.level}${school.npsn ? ` · NPSN ${school.npsn}` : ""}`;
}

export const STATUS_PILL: Record<SchoolStatus, { tone: PillTone; label: string; mark: "check" | "alert" | null }> = {
  AKTIF: { tone: "green", label: "Aktif", mark: "check" },
  INVESTIGASI: { tone: "amber", label: "Investigasi", mark: "alert" },
  NONAKTIF: { tone: "gray", label: "Nonaktif", mark: null },
};

/** Any status other than the known ones shows as active. */
export const statusPill = (status: string) => STATUS_PILL[status as SchoolStatus] ?? STATUS_PILL.AKTIF;
