import { describe, expect, it } from "vitest";
import { budgetTable } from "@/entities/budget";
import { dailyMenuTable } from "@/entities/daily-menu";
import { incidentTable } from "@/entities/incident";
import { photoTable } from "@/entities/photo";
import { batchTable, usageTable } from "@/entities/production-batch";
import { qcLogTable } from "@/entities/qc-log";
import { sampleTable } from "@/entities/sample-bank";
import { transactionTable } from "@/entities/transaction";
import type { Row } from "@/shared/db";
import type { TableDef } from "@/shared/lib/sql-builder";
import { distributionTable } from "./api/repository";

// eslint-disable-next-line @typescript-eslint/no-explicit-any
type AnyTable = TableDef<any>;

/** A row of the table with every column NULL but the given ones. */
const rowOf = (table: AnyTable, values: Row): Row => ({
  ...Object.fromEntries(Object.keys(table.columns).map((c) => [c, null])),
  ...values,
});

// Which date-times read a stored 0 as none differs by kind.
const ZERO: [AnyTable, string, string, Date | null][] = [
  [dailyMenuTable, "approved_at", "approvedAt", null],
  [dailyMenuTable, "date", "date", new Date(0)],
  [dailyMenuTable, "created_at", "createdAt", new Date(0)],
  [usageTable, "used_at", "usedAt", new Date(0)],
  [batchTable, "scheduled_start_at", "scheduledStartAt", null],
  [batchTable, "created_at", "createdAt", null],
  [batchTable, "updated_at", "updatedAt", null],
  [distributionTable, "scheduled_departure", "scheduledDeparture", null],
  [distributionTable, "created_at", "createdAt", null],
  [sampleTable, "expires_at", "expiresAt", null],
  [sampleTable, "created_at", "createdAt", null],
  [transactionTable, "date", "date", null],
  [transactionTable, "created_at", "createdAt", null],
  [budgetTable, "created_at", "createdAt", new Date(0)],
  [photoTable, "taken_at", "takenAt", null],
  [photoTable, "uploaded_at", "uploadedAt", new Date(0)],
  [incidentTable, "closed_at", "closedAt", null],
  [incidentTable, "report_submitted_at", "reportSubmittedAt", null],
  [incidentTable, "reported_at", "reportedAt", new Date(0)],
  [qcLogTable, "performed_at", "performedAt", new Date(0)],
];

describe("row mapping", () => {
  const named = <T extends unknown[]>(cases: [AnyTable, ...T][]) =>
    cases.map(([t, ...rest]) => [t.table, t, ...rest] as [string, AnyTable, ...T]);

  it.each(named<[string, string, Date | null]>(ZERO))("%s.%s = 0 reads %s", (_name, table, column, field, expected) => {
    expect(table.fromRow(rowOf(table, { [column]: 0 }))[field]).toEqual(expected);
  });

  it.each(
    named<[string, string]>([
      [batchTable, "appearance_check", "appearanceCheck"],
      [batchTable, "taste_check", "tasteCheck"],
      [distributionTable, "packaging_intact", "packagingIntact"],
      [distributionTable, "appearance_acceptable", "appearanceAcceptable"],
    ]),
  )("%s.%s: NULL stays null, 0 is false, 1 true", (_name, table, column, field) => {
    expect([null, 0, 1].map((v) => table.fromRow(rowOf(table, { [column]: v }))[field])).toEqual([null, false, true]);
  });

  it("reads rejected portions stored as NULL as 0", () => {
    expect(distributionTable.fromRow(rowOf(distributionTable, {})).portionsRejected).toBe(0);
    expect(distributionTable.fromRow(rowOf(distributionTable, { portions_rejected: 7 })).portionsRejected).toBe(7);
  });

  it.each(
    named<[string, unknown]>([
      [dailyMenuTable, "status", "DRAFT"],
      [batchTable, "status", "SCHEDULED"],
      [distributionTable, "status", "PLANNED"],
      [distributionTable, "portions_rejected", 0],
      [sampleTable, "status", "STORED"],
      [incidentTable, "status", "OPEN"],
      [incidentTable, "report_submitted_to_bgn", 0],
      [photoTable, "is_compressed", 0],
    ]),
  )("%s.%s is written as %s when the caller gives none", (_name, table, column, value) => {
    const params = table.upsertParams({ id: "X" });
    expect(params[Object.keys(table.columns).indexOf(column)]).toBe(value);
  });
});
