import { describe, expect, it } from "vitest";
import type { BatchStatus, ProductionBatch, ProductionBatchWithRecipe } from "@/entities/production-batch";
import {
  avgCostText,
  costPerPortionText,
  deriveStats,
  holdingPill,
  portionsCell,
  startLabel,
  temperatureCell,
} from "./model";

const row = (
  status: BatchStatus,
  actualPortions: number | null,
  plannedPortions: number,
  costPerPortion: number | null,
): ProductionBatchWithRecipe => ({
  batch: { status, actualPortions, plannedPortions, costPerPortion } as ProductionBatch,
});

describe("KPI figures", () => {
  it("counts, adds actual-else-planned portions and averages the stored costs", () => {
    const stats = deriveStats([
      row("SCHEDULED", null, 100, null),
      row("IN_PROGRESS", 0, 200, 0),
      row("HOLDING", 150, 200, 3000),
      row("DISTRIBUTING", 90, 100, 1500),
      row("COMPLETED", null, 50, null),
      row("DISCARDED", 10, 10, null),
    ]);
    expect(stats).toEqual({
      total: 6,
      active: 3,
      portions: 100 + 0 + 150 + 90 + 50 + 10,
      avgCost: (0 + 3000 + 1500) / 3,
      completed: 1,
    });
    expect(avgCostText(stats.avgCost)).toBe("Rp 1.500");
  });

  it.each([
    [null, "—"],
    [0, "—"],
    [1234.5, "Rp 1.235"],
  ] as const)("mean %j shows %s", (avg, text) => {
    expect(avgCostText(avg)).toBe(text);
  });

  it("has no mean without costs", () => {
    expect(deriveStats([row("SCHEDULED", null, 10, null)]).avgCost).toBeNull();
    expect(deriveStats([]).avgCost).toBeNull();
  });
});

describe("row cells", () => {
  it.each([
    [null, 500, { main: 500, target: null }],
    [480, 500, { main: 480, target: "/500 target" }],
    [500, 500, { main: 500, target: null }],
    [0, 500, { main: 0, target: null }],
  ] as const)("actual %j of plan %j", (actualPortions, plannedPortions, cell) => {
    expect(portionsCell({ actualPortions, plannedPortions })).toEqual(cell);
  });

  it.each([
    [null, null],
    [78.5, { text: "78.5°C", ok: true }],
    [75, { text: "75.0°C", ok: true }],
    [74.95, { text: "75.0°C", ok: false }],
    [78.85, { text: "78.9°C", ok: true }],
    [0, { text: "0.0°C", ok: false }],
  ] as const)("temperature %j", (t, cell) => {
    expect(temperatureCell(t)).toEqual(cell);
  });

  it("writes the start with the Indonesian dot", () => {
    expect(startLabel(new Date("2026-05-08T09:05:00+07:00"))).toBe("Mulai 09.05");
    expect(startLabel(null)).toBeNull();
  });

  it.each([
    [null, "—"],
    [0, "—"],
    [11056.4, "Rp 11.056"],
    [2200.5, "Rp 2.201"],
  ] as const)("cost per portion %j", (cost, text) => {
    expect(costPerPortionText(cost)).toBe(text);
  });
});

describe("holding pill", () => {
  const NOW = new Date("2026-05-08T12:00:00+07:00");
  const at = (ms: number) => new Date(NOW.getTime() + ms);
  const MIN = 60_000;

  it.each([
    [60 * MIN, "60m", "green"],
    [60 * MIN - 1000, "59m", "amber"],
    [45 * MIN, "45m", "amber"],
    [30 * MIN, "30m", "amber"],
    [30 * MIN - 1, "29m", "red"],
    [0, "0m", "red"],
    [-1, "Lewat 1m", "red"],
    [-5 * MIN, "Lewat 5m", "red"],
    [180 * MIN, "180m", "green"],
  ] as const)("%d ms to the deadline → %s %s", (ms, text, tone) => {
    expect(holdingPill(at(ms), NOW)).toEqual({ text, tone });
  });

  it("shows nothing without a deadline", () => {
    expect(holdingPill(null, NOW)).toBeNull();
  });
});
