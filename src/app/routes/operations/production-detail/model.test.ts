import { describe, expect, it } from "vitest";
import type { BatchStatus, ProductionBatch } from "@/entities/production-batch";
import { batchLabel, countdownState, timelineSteps } from "./model";

const NOW = new Date("2026-05-08T12:00:00+07:00");
const MIN = 60_000;
const at = (ms: number) => new Date(NOW.getTime() + ms);

function batch(over: Partial<ProductionBatch> = {}): ProductionBatch {
  return {
    id: "B-1",
    batchNumber: "BATCH-1",
    dailyMenuId: "DM-1",
    recipeId: "R-001",
    scheduledStartAt: new Date("2026-05-08T09:00:00+07:00"),
    actualStartAt: new Date("2026-05-08T09:05:00+07:00"),
    actualCompletedAt: null,
    holdingTimeStart: null,
    holdingTimeDeadline: null,
    plannedPortions: 500,
    actualPortions: null,
    cookLeadId: null,
    cookTeam: null,
    finalTemperature: null,
    appearanceCheck: null,
    tasteCheck: null,
    notes: null,
    status: "IN_PROGRESS",
    totalIngredientCost: null,
    laborCost: null,
    utilityCost: null,
    totalCost: null,
    costPerPortion: null,
    createdAt: NOW,
    updatedAt: NOW,
    ...over,
  };
}

describe("holding monitor", () => {
  it.each([
    ["DISTRIBUTING", 10 * MIN, { minutes: 10, tone: "amber" }],
    ["DISTRIBUTING", -3 * MIN, { minutes: -3, tone: "red" }],
    ["HOLDING", 0, { minutes: 0, tone: "amber" }],
    ["HOLDING", 30 * MIN - 1, { minutes: 29, tone: "amber" }],
    ["HOLDING", 30 * MIN, { minutes: 30, tone: "plain" }],
    ["HOLDING", 180 * MIN, { minutes: 180, tone: "plain" }],
    ["COMPLETED", 10 * MIN, null],
    ["IN_PROGRESS", 10 * MIN, null],
  ] as const)("%s with %d ms left", (status, ms, state) => {
    expect(countdownState({ status: status as BatchStatus, holdingTimeDeadline: at(ms) }, NOW)).toEqual(state);
  });

  it("is absent without a deadline", () => {
    expect(countdownState({ status: "HOLDING", holdingTimeDeadline: null }, NOW)).toBeNull();
  });
});

describe("timeline", () => {
  it("marks the stamped stages done, never the deadline", () => {
    const steps = timelineSteps(
      batch({ actualCompletedAt: at(0), holdingTimeStart: at(0), holdingTimeDeadline: at(-MIN) }),
    );
    expect(steps.map((s) => [s.label, s.done, s.deadline])).toEqual([
      ["Dijadwalkan", true, false],
      ["Mulai Masak", true, false],
      ["Selesai Masak (lulus QC suhu inti)", true, false],
      ["Holding Time Mulai", true, false],
      ["Holding Deadline (≤4 jam)", false, true],
    ]);
    expect(steps[0].text).toBe("8 Mei 2026 · 09:00");
  });

  it("writes Belum dijadwalkan for empty stages", () => {
    const steps = timelineSteps(batch({ scheduledStartAt: null, actualStartAt: null }));
    expect(steps.every((s) => s.text === "Belum dijadwalkan" && !s.done)).toBe(true);
  });
});

describe("hot-box label", () => {
  it("lists the batch's rows in order", () => {
    const label = batchLabel(
      batch({
        actualPortions: 480,
        finalTemperature: 78.55,
        holdingTimeDeadline: new Date("2026-05-08T15:30:00+07:00"),
        cookLeadId: "staff-budi",
        status: "HOLDING",
      }),
      "Nasi <Ayam>",
      NOW,
    );
    expect(label).toMatchObject({
      title: "BATCH PRODUKSI",
      subtitle: "Nasi <Ayam>",
      tag: "BATCH",
      primary: "BATCH-1",
      docTitle: "Label BATCH-1",
    });
    expect(label.rows).toEqual([
      { label: "Resep", value: "Nasi <Ayam>" },
      { label: "Porsi", value: "480" },
      { label: "Mulai", value: "8 Mei 2026 09:05" },
      { label: "Holding", value: "s/d 15:30" },
      { label: "Suhu", value: "78.55°C" },
      { label: "Kepala", value: "staff-budi" },
      { label: "Status", value: "Holding" },
    ]);
    expect(label.footer).toBe(`Cetak ${NOW.toLocaleString("id-ID")} · Tempel di hot box`);
    expect(label.footer).toMatch(/^Cetak 8\/5\/2026, 12\.00\.00 · Tempel di hot box$/);
  });

  it.each([
    [null, "—"],
    [0, "—"],
  ] as const)("prints temperature %j as —, and dashes for missing parts", (temp, text) => {
    const label = batchLabel(batch({ finalTemperature: temp, actualStartAt: null }), undefined, NOW);
    expect(label.subtitle).toBe("BATCH-1");
    const value = (name: string) => label.rows.find((r) => r.label === name)?.value;
    expect([value("Resep"), value("Porsi"), value("Mulai"), value("Holding"), value("Suhu"), value("Kepala")]).toEqual([
      "—",
      "500",
      "—",
      "—",
      text,
      "—",
    ]);
  });
});
