import { describe, expect, it } from "vitest";
import type { Staff, StaffAttendance } from "@/entities/staff";
import { attendanceFixture, staffFixture } from "@/test-support/master-record-fixtures";
import { attendanceRecords, buildSheetRows, parseDayField, sheetKey, shiftDay, statusCounts } from "./model";

const DAY = new Date(2026, 4, 8);
const member = (id: string, status: Staff["status"] = "ACTIVE"): Staff =>
  ({ ...staffFixture(id), status, createdAt: null, updatedAt: null }) as Staff;
const STAFF = [member("ani"), member("budi", "ON_LEAVE"), member("cici"), member("dedi", "INACTIVE"), member("eko")];
const RECORDS: StaffAttendance[] = [
  attendanceFixture("cici", DAY, { shiftType: "SIANG", status: "SICK", notes: "demam" }),
  // A member who is no longer active keeps the record; the sheet neither shows nor changes it.
  attendanceFixture("dedi", DAY, { status: "ABSENT" }),
  // Restored data may carry another id: it is kept on the next save.
  { ...attendanceFixture("eko", DAY, { shiftType: null, status: "LEAVE" }), id: "ATT-OLD-eko" },
];

describe("the attendance sheet rows", () => {
  it("lists active members in list order with their day's record, else PRESENT without shift", () => {
    expect(buildSheetRows(STAFF, RECORDS)).toEqual([
      { staffId: "ani", shiftType: "", status: "PRESENT", notes: "", existingId: null },
      { staffId: "cici", shiftType: "SIANG", status: "SICK", notes: "demam", existingId: "ATT-20260508-cici" },
      { staffId: "eko", shiftType: "", status: "LEAVE", notes: "", existingId: "ATT-OLD-eko" },
    ]);
  });

  it("counts the rows by status", () => {
    expect(statusCounts(buildSheetRows(STAFF, RECORDS))).toEqual({
      PRESENT: 1,
      HALF_DAY: 0,
      SICK: 1,
      LEAVE: 1,
      ABSENT: 0,
    });
  });
});

describe("the rebuild key", () => {
  const key = sheetKey(DAY, STAFF, RECORDS);
  const copy = <T extends object>(rows: T[]) => rows.map((r) => structuredClone(r));

  it.each([
    {
      name: "equal rows read again as new objects",
      day: new Date(2026, 4, 8, 15),
      staff: copy(STAFF),
      records: copy(RECORDS),
      same: true,
    },
    { name: "another day", day: new Date(2026, 4, 9), staff: STAFF, records: RECORDS, same: false },
    {
      name: "a changed record",
      day: DAY,
      staff: STAFF,
      records: RECORDS.map((r) => (r.staffId === "cici" ? { ...r, notes: "pulang" } : r)),
      same: false,
    },
    { name: "a new record", day: DAY, staff: STAFF, records: [...RECORDS, attendanceFixture("ani", DAY)], same: false },
    {
      name: "a member turns inactive",
      day: DAY,
      staff: STAFF.map((s) => (s.id === "ani" ? { ...s, status: "INACTIVE" as const } : s)),
      records: RECORDS,
      same: false,
    },
  ])("$name", ({ day, staff, records, same }) => {
    expect(sheetKey(day, staff, records) === key).toBe(same);
  });
});

describe("the saved records", () => {
  it("writes every row with its id, the day's local midnight and nulls for the empty fields", () => {
    const rows = buildSheetRows(STAFF, RECORDS);
    rows[0] = { ...rows[0], shiftType: "PAGI", notes: "  " };
    const first = attendanceRecords(rows, new Date(2026, 4, 8, 23, 30));
    expect(first).toEqual([
      {
        id: "ATT-20260508-ani",
        staffId: "ani",
        date: DAY,
        shiftType: "PAGI",
        checkInTime: null,
        checkOutTime: null,
        status: "PRESENT",
        notes: null,
      },
      {
        id: "ATT-20260508-cici",
        staffId: "cici",
        date: DAY,
        shiftType: "SIANG",
        checkInTime: null,
        checkOutTime: null,
        status: "SICK",
        notes: "demam",
      },
      {
        id: "ATT-OLD-eko",
        staffId: "eko",
        date: DAY,
        shiftType: null,
        checkInTime: null,
        checkOutTime: null,
        status: "LEAVE",
        notes: null,
      },
    ]);
    expect(first[0].date!.getTime() / 1000).toBe(Date.parse("2026-05-08T00:00:00+07:00") / 1000);
    // Read back and saved again, the same ids come out: no duplicates.
    const stored = first.map((r) => ({ ...r }));
    const again = attendanceRecords(buildSheetRows(STAFF, stored), DAY);
    expect(again.map((r) => r.id)).toEqual(first.map((r) => r.id));
  });

  it("an untouched day stores one PRESENT record without shift per active member", () => {
    const records = attendanceRecords(buildSheetRows(STAFF, []), DAY);
    expect(records.map((r) => [r.id, r.status, r.shiftType])).toEqual([
      ["ATT-20260508-ani", "PRESENT", null],
      ["ATT-20260508-cici", "PRESENT", null],
      ["ATT-20260508-eko", "PRESENT", null],
    ]);
  });
});

describe("day navigation", () => {
  it.each([
    [new Date(2026, 4, 8), -1, new Date(2026, 4, 7)],
    [new Date(2026, 0, 1), -1, new Date(2025, 11, 31)],
    [new Date(2026, 1, 28), 1, new Date(2026, 2, 1)],
  ])("%s %+d day", (from, delta, to) => {
    expect(shiftDay(from, delta)).toEqual(to);
  });

  it.each([
    ["2026-05-08", new Date(2026, 4, 8)],
    ["2026-02-30", null],
    ["2026-05-", null],
    ["", null],
    ["20260-05-08", null],
  ])("date field %j", (text, day) => {
    expect(parseDayField(text)).toEqual(day);
  });
});
