import { describe, expect, it } from "vitest";
import type { AuditLog } from "@/entities/audit-log";
import type { Incident } from "@/entities/incident";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { Ingredient } from "@/entities/ingredient";
import type { Photo } from "@/entities/photo";
import type { BatchIngredientUsage } from "@/entities/production-batch";
import type { Supplier } from "@/entities/supplier";
import { auditFixture } from "@/test-support/audit-fixtures";
import { incidentFixture, photoFixture, usageFixture } from "@/test-support/kitchen-fixtures";
import { ingredientFixture, stockFixture, supplierFixture } from "@/test-support/master-record-fixtures";
import {
  arrivalTemperature,
  canEscalate,
  canRecallLine,
  escalatedIncident,
  holdingLabel,
  ingredientLines,
  photoOrder,
  pickerLines,
  pickerSubtitle,
  resolveTrace,
  showsTrace,
  timelineOf,
  traceSubtitle,
} from "./model";

const NOW = new Date(2026, 4, 8, 12, 0);
const stamp = { createdAt: NOW, updatedAt: NOW };
const incident = (id: string, p: Partial<Incident> = {}): Incident =>
  ({ ...incidentFixture(id), status: "OPEN", reportSubmittedToBgn: false, ...stamp, ...p }) as Incident;

describe("chain resolution", () => {
  const linked = incident("I1", { affectedSchoolId: "S1", relatedDistributionId: "D1", relatedBatchId: "B1" });
  const bare = incident("I2");
  const list = [linked, bare];
  it.each([
    ["a linked incident", { incidentId: "I1", batchId: "B9" }, ["I1", "B1", "D1", "S1"]],
    ["an incident naming no batch takes the batch key", { incidentId: "I2", batchId: "B9" }, ["I2", "B9", null, null]],
    ["a form-made incident names nothing", { incidentId: "I2" }, ["I2", null, null, null]],
    ["an unknown incident id", { incidentId: "NOPE" }, [null, null, null, null]],
    ["a batch alone", { batchId: "B9" }, [null, "B9", null, null]],
    ["no keys", {}, [null, null, null, null]],
  ])("%s", (_, search, [id, batchId, distributionId, schoolId]) => {
    const keys = resolveTrace(list, search);
    expect([keys.incident?.id ?? null, keys.batchId, keys.distributionId, keys.schoolId]).toEqual([
      id,
      batchId,
      distributionId,
      schoolId,
    ]);
  });

  it("shows the picker unless an incident or a stored batch is found", () => {
    expect(showsTrace(null, false)).toBe(false);
    expect(showsTrace(null, true)).toBe(true);
    expect(showsTrace(bare, false)).toBe(true);
  });
});

describe("picker", () => {
  it("lists the 12 newest and counts all in the subtitle", () => {
    const list = Array.from({ length: 13 }, (_, i) =>
      incident(`I${i}`, { status: i < 3 ? "OPEN" : i < 5 ? "INVESTIGATING" : "RESOLVED" }),
    );
    expect(pickerLines(list).map((l) => l.incident.id)).toEqual(list.slice(0, 12).map((i) => i.id));
    expect(pickerSubtitle(list)).toBe("13 insiden terdata · 5 masih terbuka");
  });

  it.each([
    [null, "08/05/2026 · 09:30"],
    [0, "08/05/2026 · 09:30"],
    [7, "08/05/2026 · 09:30 · 7 siswa"],
  ])("student count %s → %s", (count, when) => {
    const [line] = pickerLines([
      incident("I", { affectedStudentCount: count, reportedAt: new Date(2026, 4, 8, 9, 30) }),
    ]);
    expect(line.when).toBe(when);
  });

  it.each([
    ["x".repeat(90), `Keracunan: ${"x".repeat(90)}`],
    ["x".repeat(91), `Keracunan: ${"x".repeat(90)}…`],
  ])("cuts the description at 90 characters", (description, summary) => {
    expect(pickerLines([incident("I", { type: "KERACUNAN", description })])[0].summary).toBe(summary);
  });
});

describe("trace view texts", () => {
  it("subtitles the incident or the batch", () => {
    const i = incident("I", { type: "KERACUNAN", severity: "HIGH", reportedAt: new Date(2026, 4, 7, 13, 15) });
    expect(traceSubtitle(i, "SDN 1", undefined)).toBe("Keracunan · Berat · SDN 1 · 07/05/2026 · 13:15");
    expect(traceSubtitle(i, undefined, undefined)).toBe(
      "Keracunan · Berat · Sekolah tidak ditentukan · 07/05/2026 · 13:15",
    );
    expect(traceSubtitle(null, undefined, "Nasi Ayam")).toBe("Telusur backward dari batch produksi · Nasi Ayam");
    expect(traceSubtitle(null, undefined, undefined)).toBe("Telusur backward dari batch produksi");
  });

  it.each([
    [null, "—", null],
    [-90_000, "Lewat 2m", "red"],
    [-1, "Lewat 1m", "red"],
    [29 * 60_000 + 59_000, "0j 29m", "amber"],
    [30 * 60_000, "0j 30m", null],
    [(2 * 60 + 5) * 60_000 + 30_000, "2j 5m", null],
  ])("holding %s ms left → %s", (ms, text, tone) => {
    const deadline = ms === null ? null : new Date(NOW.getTime() + ms);
    expect(holdingLabel(deadline, NOW)).toEqual({ text, tone });
  });

  it.each([
    [null, "—", null],
    [0, "—", null],
    [60, "60°C", "✓"],
    [59.5, "59.5°C", "⚠"],
  ])("arrival temperature %s", (t, text, mark) => {
    expect(arrivalTemperature(t)).toEqual({ text, mark });
  });
});

describe("timeline and photos", () => {
  const entry = (id: string, entityId: string | null): AuditLog =>
    ({ ...auditFixture(id, NOW, { entityId }), syncedAt: null, lastSyncError: null }) as AuditLog;

  it("keeps the chain's entries in order, at most 14", () => {
    const entries = [
      entry("a", "I1"),
      entry("b", "OTHER"),
      entry("c", "B1"),
      entry("d", null),
      ...Array.from({ length: 20 }, (_, i) => entry(`x${i}`, "D1")),
    ];
    const kept = timelineOf(entries, ["I1", "B1", "D1"]);
    expect(kept).toHaveLength(14);
    expect(kept.slice(0, 3).map((e) => e.id)).toEqual(["a", "c", "x0"]);
    expect(timelineOf(entries, [null, undefined])).toEqual([]);
    expect(timelineOf([entry("n", null)], ["I1"])).toEqual([]);
  });

  it("puts the incident's photos first, then the batch's, then the delivery's", () => {
    const p = (id: string) => photoFixture(id) as Photo;
    expect(photoOrder([p("i1")], undefined, [p("d1"), p("d2")]).map((x) => x.id)).toEqual(["i1", "d1", "d2"]);
    expect(photoOrder([p("i1")], [p("b1")], [p("d1")]).map((x) => x.id)).toEqual(["i1", "b1", "d1"]);
  });
});

describe("ingredient lines", () => {
  const usage = (id: string, stockId: string, ingredientId: string) =>
    usageFixture(id, { stockId, ingredientId }) as BatchIngredientUsage;
  const lot = (id: string, p: Partial<StockWithRefs["stock"]>, supplier?: Partial<Supplier>): StockWithRefs => ({
    stock: { ...stockFixture(id, "ING-1"), status: "AVAILABLE", ...stamp, ...p } as StockWithRefs["stock"],
    ...(supplier ? { supplier: { ...supplierFixture("SUP"), ...supplier } as Supplier } : {}),
  });
  const ingredients = [{ ...ingredientFixture("ING-1", { name: "Beras" }) } as Ingredient];

  it("joins lot, supplier and ingredient; a missing lot shows nothing to recall", () => {
    const lines = ingredientLines(
      [usage("U1", "L1", "ING-1"), usage("U2", "GONE", "ING-X"), usage("U3", "L3", "ING-1")],
      [
        lot("L1", { batchNumber: "LOT-A" }, { name: "Tani Maju", isLocalUMKM: true }),
        lot("L3", { batchNumber: "LOT-C", status: "RECALLED", qualityCheckPassed: false }),
      ],
      ingredients,
    );
    expect(
      lines.map((l) => [l.ingredientName, l.lotNumber, l.supplierName, l.isLocalUMKM, l.qcPassed, canRecallLine(l)]),
    ).toEqual([
      ["Beras", "LOT-A", "Tani Maju", true, true, true],
      ["ING-X", null, null, false, null, false],
      ["Beras", "LOT-C", null, false, false, false],
    ]);
  });
});

describe("escalation", () => {
  it.each([
    ["OPEN HIGH moves to INVESTIGATING", incident("I", { severity: "HIGH" }), "INVESTIGATING"],
    ["RESOLVED CRITICAL stays RESOLVED", incident("I", { severity: "CRITICAL", status: "RESOLVED" }), "RESOLVED"],
  ])("%s and changes only the four fields", (_, before, status) => {
    const after = escalatedIncident(before, NOW);
    expect(after).toEqual({ ...before, status, reportSubmittedToBgn: true, reportSubmittedAt: NOW, updatedAt: NOW });
  });

  it("keeps a stored report time", () => {
    const t = new Date(2026, 4, 1);
    expect(escalatedIncident(incident("I", { severity: "HIGH", reportSubmittedAt: t }), NOW).reportSubmittedAt).toBe(t);
  });

  it.each([
    [incident("I", { severity: "MEDIUM" }), false],
    [incident("I", { severity: "HIGH", reportSubmittedToBgn: true }), false],
    [incident("I", { severity: "CRITICAL" }), true],
    [null, false],
  ])("is offered: %#", (i, offered) => {
    expect(canEscalate(i)).toBe(offered);
  });
});
