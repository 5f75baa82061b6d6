import { describe, expect, it } from "vitest";
import type { Staff } from "@/entities/staff";
import { staffFixture } from "@/test-support/master-record-fixtures";
import { filterStaff, joinedCell, payrollSum, salaryCell, staffSubtitle, staffTiles } from "./model";

const member = (id: string, patch: Partial<Staff> = {}): Staff =>
  ({ ...staffFixture(id), status: "ACTIVE", createdAt: null, updatedAt: null, ...patch }) as Staff;

const TEAM = [
  member("ani", { fullName: "Ani Susanti", nickname: "Bu Ani", role: "KOKI", basicSalary: 4_000_000 }),
  member("budi", { fullName: "Budi Santoso", role: "ASISTEN_KOKI", status: "ON_LEAVE", basicSalary: 3_000_000 }),
  member("cici", { fullName: "Cici", role: "DRIVER", status: "INACTIVE", basicSalary: 2_500_000 }),
  member("dewi", { fullName: "Dewi Lestari", role: "AHLI_GIZI", basicSalary: null }),
  member("eko", { fullName: "Eko", role: "KEAMANAN", basicSalary: 0 }),
  member("fajar", { fullName: "Fajar", role: "STAFF_LOGISTIK", basicSalary: 1_000_000 }),
];

describe("staff figures", () => {
  it("payroll sums every status; an empty salary counts 0", () => {
    expect(payrollSum(TEAM)).toBe(10_500_000);
    expect(payrollSum([])).toBe(0);
    expect(staffSubtitle(TEAM)).toBe("6 staff · 4 aktif · payroll bulanan Rp 10.500.000");
  });

  it("tiles count every member by role group, whatever the status", () => {
    expect(staffTiles(TEAM)).toEqual([
      { label: "Total Staff", count: 6, sub: "4 aktif" },
      { label: "Tim Dapur", count: 3, sub: "Koki + asisten + logistik" },
      { label: "Compliance & Admin", count: 1, sub: "Kepala + gizi + QC + akuntan" },
      { label: "Driver & Support", count: 2, sub: null },
    ]);
  });

  it.each([
    ["", ["ani", "budi", "cici", "dewi", "eko", "fajar"]],
    ["   ", ["ani", "budi", "cici", "dewi", "eko", "fajar"]],
    ["koki", ["ani", "budi"]],
    ["  KOKI ", ["ani", "budi"]],
    ["bu ani", ["ani"]],
    ["santo", ["budi"]],
    ["ahli", ["dewi"]],
    ["logistik", ["fajar"]],
    ["zzz", []],
  ])("search %j → %o", (query, ids) => {
    expect(filterStaff(TEAM, query).map((s) => s.id)).toEqual(ids);
  });

  it.each([
    [null, "—"],
    [0, "—"],
    [3_500_000, "Rp 3.500.000"],
  ])("salary %s → %s", (salary, text) => {
    expect(salaryCell(salary)).toBe(text);
  });

  it.each([
    [new Date(2026, 2, 3), "3 Mar 2026"],
    [new Date(2026, 4, 8, 23, 30), "8 Mei 2026"],
    [null, "—"],
  ])("joined %s → %s", (date, text) => {
    expect(joinedCell(date)).toBe(text);
  });
});
