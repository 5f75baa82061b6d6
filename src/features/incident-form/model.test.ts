import { describe, expect, it } from "vitest";
import type { Incident } from "@/entities/incident";
import { incidentFixture } from "@/test-support/kitchen-fixtures";
import { buildIncidentRecord, incidentFormDefaults, incidentFormSchema, type IncidentFormValues } from "./model";

const OPENED = new Date(2026, 4, 8, 14, 5, 37);
const T1 = new Date(2026, 4, 8, 15, 0);
const T2 = new Date(2026, 4, 9, 9, 0);
const T3 = new Date(2026, 4, 10, 9, 0);

const stored = (p: Partial<Incident> = {}): Incident =>
  ({
    ...incidentFixture("INC-1", { relatedBatchId: "B-1", relatedDistributionId: "D-1", closedBy: "stf-qc" }),
    status: "OPEN",
    reportSubmittedToBgn: false,
    createdAt: new Date(2026, 4, 1),
    updatedAt: new Date(2026, 4, 1),
    ...p,
  }) as Incident;

/** Saves the values over the record as the form would, and returns what is stored. */
const save = (record: Incident, patch: Partial<IncidentFormValues>, now: Date): Incident =>
  ({ ...record, ...buildIncidentRecord({ ...incidentFormDefaults(record), ...patch }, record, now) }) as Incident;

describe("incident form record", () => {
  it("opens a new incident with two separate ids and the minute it opened", () => {
    const v = incidentFormDefaults(undefined, OPENED);
    expect(v.id).toMatch(/^INC-20260508-140537-[0-9A-F]{4}$/);
    expect(v.incidentNumber).toMatch(/^INC-20260508-140537-[0-9A-F]{4}$/);
    expect([v.reportedAt, v.status, v.type, v.severity, v.reportSubmittedToBgn]).toEqual([
      "2026-05-08T14:05",
      "OPEN",
      "KELUHAN_RASA",
      "LOW",
      "false",
    ]);
  });

  it("stores a new incident with empty optionals as null and no links", () => {
    const v = { ...incidentFormDefaults(undefined, OPENED), description: "Nasi basi di kelas 3" };
    const r = buildIncidentRecord(v, undefined, T1);
    expect(r).toMatchObject({
      id: v.id,
      reportedAt: new Date(2026, 4, 8, 14, 5),
      reportedBy: null,
      affectedSchoolId: null,
      affectedStudentCount: null,
      relatedBatchId: null,
      relatedDistributionId: null,
      closedBy: null,
      symptoms: null,
      notes: null,
      reportSubmittedAt: null,
      closedAt: null,
      createdAt: T1,
      updatedAt: T1,
    });
    expect(buildIncidentRecord({ ...v, affectedStudentCount: "0" }, undefined, T1).affectedStudentCount).toBe(0);
  });

  it("an edit saved without changes keeps every stored field", () => {
    const before = stored({ reportedAt: new Date(2026, 4, 8, 14, 5), affectedStudentCount: 4, reportedBy: "stf-1" });
    const after = save(before, {}, T1);
    expect(after).toEqual({ ...before, updatedAt: T1 });
  });

  it("stamps the report time on the first flag and keeps it when the flag goes back", () => {
    let r = save(stored(), { reportSubmittedToBgn: "true" }, T1);
    expect([r.reportSubmittedToBgn, r.reportSubmittedAt]).toEqual([true, T1]);
    r = save(r, { reportSubmittedToBgn: "false" }, T2);
    expect([r.reportSubmittedToBgn, r.reportSubmittedAt]).toEqual([false, T1]);
    r = save(r, { reportSubmittedToBgn: "true" }, T3);
    expect(r.reportSubmittedAt).toEqual(T1);
  });

  it("stamps the closing time on the first CLOSED, keeps it on reopening and on closing again", () => {
    let r = save(stored(), { status: "CLOSED" }, T1);
    expect(r.closedAt).toEqual(T1);
    r = save(r, { status: "INVESTIGATING" }, T2);
    expect([r.status, r.closedAt]).toEqual(["INVESTIGATING", T1]);
    r = save(r, { status: "CLOSED" }, T3);
    expect(r.closedAt).toEqual(T1);
    expect(save(stored(), { status: "RESOLVED" }, T1).closedAt).toBeNull();
  });

  it("counts the description and keeps the number as typed, blanks included", () => {
    const v = { ...incidentFormDefaults(undefined, OPENED), incidentNumber: " INC-77 ", description: "  basi    " };
    const parsed = incidentFormSchema.parse(v);
    const r = buildIncidentRecord(parsed, undefined, T1);
    expect([r.incidentNumber, r.description]).toEqual([" INC-77 ", "  basi    "]);
  });

  it.each([
    [{ description: "terlalu" }, "description", "Deskripsi minimal 10 karakter"],
    [{ description: "        x" }, "description", "Deskripsi minimal 10 karakter"],
    [{ affectedStudentCount: "1.5" }, "affectedStudentCount", "Invalid input"],
    [{ affectedStudentCount: "-1" }, "affectedStudentCount", "Invalid input"],
    [{ incidentNumber: "  " }, "incidentNumber", "Invalid input"],
    [{ reportedAt: "" }, "reportedAt", "Invalid input"],
    [{ severity: "SEVERE" }, "severity", "Invalid input"],
  ])("refuses %o", (patch, field, message) => {
    const v = { ...incidentFormDefaults(undefined, OPENED), description: "Nasi basi di kelas 3", ...patch };
    const result = incidentFormSchema.safeParse(v);
    expect(result.success).toBe(false);
    expect(result.error!.issues.map((i) => [i.path[0], i.message])).toEqual([[field, message]]);
  });
});
