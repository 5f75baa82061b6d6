import { describe, expect, it } from "vitest";
import type { School } from "@/entities/sekolah";
import { schoolFixture } from "@/test-support/master-record-fixtures";
import { distanceCell, filterSchools, oneDecimal, schoolStats, schoolSubline, statusPill, windowCell } from "./model";

const at = new Date(2026, 4, 8);
const school = (id: string, patch: Partial<School> = {}): School => ({
  ...schoolFixture(id),
  status: "AKTIF",
  createdAt: at,
  updatedAt: at,
  ...patch,
});

describe("school figures", () => {
  it.each([
    ["2.0, 4.5 and a missing distance", [2, 4.5, null], "3.3"],
    ["a 0 counts in the mean", [0, 4, null], "2.0"],
    ["3.25 rounds half up", [3, 3.5], "3.3"],
    ["no distance at all", [null, null], "0.0"],
    ["no school", [], "0.0"],
  ] as const)("mean distance: %s", (_, distances, shown) => {
    const list = distances.map((d, i) => school(`S${i}`, { distanceFromSppg: d }));
    expect(oneDecimal(schoolStats(list).meanDistance)).toBe(shown);
  });

  it("counts levels, students and investigations over every school", () => {
    const list = [
      school("A", { level: "SD", studentCount: 100, name: "B School" }),
      school("B", { level: "SD", studentCount: 50, status: "INVESTIGASI", name: "Zeta" }),
      school("C", { level: "SMK", studentCount: 10, status: "INVESTIGASI", name: "Alfa" }),
      school("D", { level: "TK", studentCount: 1 }),
      school("E", { level: "SMA", studentCount: 2 }),
      school("F", { level: "PESANTREN", studentCount: 3 }),
    ];
    expect(schoolStats(list)).toMatchObject({
      total: 6,
      students: 166,
      sd: 2,
      smp: 0,
      smaSmk: 2,
      others: 2,
      investigating: 2,
      // The first in list order, not the alphabetically first.
      firstInvestigating: "Zeta",
    });
    expect(schoolStats([school("X")])).toMatchObject({ investigating: 0, firstInvestigating: null });
  });
});

describe("school cells", () => {
  it.each([
    [null, "—"],
    [0, "—"],
    [3.25, "3.3 km"],
    [7, "7.0 km"],
  ])("distance %s → %s", (d, text) => expect(distanceCell(d)).toBe(text));

  it.each([
    ["09:00", "10:00", "09:00–10:00"],
    ["10:30", "09:00", "10:30–09:00"],
    ["09:00", null, "—"],
    [null, "10:00", "—"],
  ])("window %s, %s → %s", (start, end, text) => expect(windowCell(start, end)).toBe(text));

  it("names the NPSN under the school only when recorded", () => {
    expect(schoolSubline({ id: "SDN-1", level: "SD", npsn: "10105231" })).toBe("SDN-1 · SD · NPSN 10105231");
    expect(schoolSubline({ id: "SDN-1", level: "SMP", npsn: null })).toBe("SDN-1 · SMP");
  });

  it("shows an unknown status as active", () => {
    expect(statusPill("INVESTIGASI").label).toBe("Investigasi");
    expect(statusPill("NONAKTIF").tone).toBe("gray");
    expect(statusPill("ARSIP")).toEqual(statusPill("AKTIF"));
  });
});

describe("school search", () => {
  const list = [
    school("SDN-1101-003", { name: "SD Negeri 3", contactPersonName: "Nurhayati" }),
    school("MTS-1101-003", { name: "MTs Negeri 3", contactPersonName: "Abdul Manaf" }),
  ];
  it.each([
    ["", ["SDN-1101-003", "MTS-1101-003"]],
    ["  mts ", ["MTS-1101-003"]],
    ["NURHA", ["SDN-1101-003"]],
    ["1101-003", ["SDN-1101-003", "MTS-1101-003"]],
    ["Jl.", []],
  ])("%j", (q, ids) => expect(filterSchools(list, q).map((s) => s.id)).toEqual(ids));
});
