import "fake-indexeddb/auto";
import { describe, expect, it } from "vitest";
import { attendanceFixture, staffFixture, useRealDb } from "@/test-support/master-record-fixtures";
import { realHostAvailable } from "@/test-support/real-host";
import {
  bulkUpsertAttendance,
  deleteStaff,
  getStaff,
  listAttendanceByDate,
  listStaff,
  upsertStaff,
} from "./api/repository";
import { staffNameResolver } from "./lib/useStaffName";
import { staffKeys, type Staff } from "./model/types";
import { describeBothStores, describeSaveConventions } from "@/test-support/master-record-fixtures";
import { attendanceTable, staffTable, upsertAttendance } from "./api/repository";

describe("staff names", () => {
  const list = [
    { id: "S1", fullName: "Siti Aminah", nickname: "  Siti  " },
    { id: "S2", fullName: "Budi Santoso", nickname: "   " },
    { id: "S3", fullName: "Rina", nickname: null },
  ] as Staff[];

  it.each([
    ["S1", "Siti"],
    ["S2", "Budi Santoso"],
    ["S3", "Rina"],
    ["S9", "S9"],
    ["", null],
    [null, null],
    [undefined, null],
  ])("%j → %j", (id, name) => {
    expect(staffNameResolver(list)(id)).toBe(name);
  });

  it("resolves every id to itself until the list has loaded", () => {
    expect(staffNameResolver(undefined)("S1")).toBe("S1");
  });

  it("keys attendance by local day", () => {
    expect(staffKeys.attendance(new Date(2026, 4, 12, 0, 0))).toEqual(
      staffKeys.attendance(new Date(2026, 4, 12, 23, 59)),
    );
    expect(staffKeys.attendance(new Date(2026, 4, 12, 6))).toEqual(["staff", "attendance", "2026-05-12"]);
  });
});

describe.skipIf(!realHostAvailable())("staff on the real schema", () => {
  const real = useRealDb(async (sql) => {
    await upsertStaff(staffFixture("B"), sql);
    await upsertStaff(staffFixture("A"), sql);
    await upsertStaff(staffFixture("C"), sql);
  });

  it("takes a local day's rows from midnight to the next midnight", async () => {
    await bulkUpsertAttendance(
      [
        attendanceFixture("B", new Date(2026, 4, 12)),
        attendanceFixture("A", new Date(2026, 4, 12, 23, 59, 59)),
        attendanceFixture("C", new Date(2026, 4, 13)),
        { ...attendanceFixture("C", new Date(2026, 4, 11, 23, 59, 59)), id: "ATT-prev-C" },
      ],
      real.sql,
    );
    for (const at of [new Date(2026, 4, 12), new Date(2026, 4, 12, 23, 59), new Date(2026, 4, 12, 12, 30)]) {
      expect((await listAttendanceByDate(at, real.sql)).map((r) => r.staffId)).toEqual(["A", "B"]);
    }
  });

  it("reads a stored 0 in any date-time as none and refuses a missing join day", async () => {
    await real.run("UPDATE staff SET joined_at = 0, created_at = 0 WHERE id = 'A'");
    expect(await getStaff("A", real.sql)).toMatchObject({ joinedAt: null, createdAt: null });
    await expect(upsertStaff(staffFixture("D", { joinedAt: null }), real.sql)).rejects.toThrow(
      "NOT NULL constraint failed: staff.joined_at",
    );
  });

  it("refuses attendance of an unknown member and the delete of a member with attendance", async () => {
    await expect(
      bulkUpsertAttendance(
        [attendanceFixture("A", new Date(2026, 4, 12)), attendanceFixture("Z", new Date(2026, 4, 12))],
        real.sql,
      ),
    ).rejects.toThrow("FOREIGN KEY constraint failed");
    // The loop stops at the failing row; the rows before it stay.
    expect(await listAttendanceByDate(new Date(2026, 4, 12), real.sql)).toHaveLength(1);
    await expect(deleteStaff("A", real.sql)).rejects.toThrow("FOREIGN KEY constraint failed");
    await deleteStaff("B", real.sql);
    expect((await listStaff(real.sql)).map((s) => s.id)).toEqual(["A", "C"]);
  });
});

describeSaveConventions("staff", {
  table: staffTable,
  record: staffFixture("STF-1", { nickname: "Ani" }),
  save: upsertStaff,
  nullable: "nickname",
  blankText: "email",
});

describeSaveConventions("attendance", {
  table: attendanceTable,
  record: attendanceFixture("STF-1", new Date(2026, 4, 12), { checkInTime: new Date(2026, 4, 12, 6, 55) }),
  save: upsertAttendance,
  before: (a) => upsertStaff(staffFixture("STF-1"), a),
  nullable: "checkInTime",
  blankText: "notes",
});

describeBothStores("staff", (stores) => {
  it("lists staff by full name and a day's attendance by staff id", async () => {
    const day = new Date(2026, 4, 12);
    const rows = await stores().onBoth(
      async (a) => {
        for (const [id, fullName] of [
          ["B", "budi"],
          ["A", "Budi"],
          ["C", "Ani"],
        ]) {
          await upsertStaff(staffFixture(id, { fullName }), a);
        }
        await upsertAttendance(attendanceFixture("B", day), a);
        await upsertAttendance(attendanceFixture("A", new Date(2026, 4, 12, 23, 59, 59)), a);
        await upsertAttendance(attendanceFixture("C", new Date(2026, 4, 13)), a);
      },
      (a) => listAttendanceByDate(new Date(2026, 4, 12, 15, 0), a),
    );
    expect(rows.map((r) => r.staffId)).toEqual(["A", "B"]);
    expect(await listStaff(stores().browser)).toEqual(await listStaff(stores().real.sql));
    expect((await listStaff(stores().browser)).map((s) => s.fullName)).toEqual(["Ani", "Budi", "budi"]);
    expect(await getStaff("A", stores().browser)).toEqual(await getStaff("A", stores().real.sql));
  });
});
