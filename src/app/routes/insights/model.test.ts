import { describe, expect, test } from "vitest";
import { computeInsights, isOnTime, weekKey, type InsightsInput } from "./model";

const TODAY = new Date(2026, 4, 13); // Wednesday 13 May 2026, local midnight
const day = (offset: number, h = 9, mi = 0, s = 0) => new Date(2026, 4, 13 + offset, h, mi, s);
const none: InsightsInput = { batches: [], distributions: [], transactions: [] };
const batch = (at: Date | null, actual: number | null, planned = 100) => ({
  actualStartAt: at,
  actualPortions: actual,
  plannedPortions: planned,
});
const expense = (date: Date, amount: number, category = "PEMBELIAN_BAHAN") =>
  ({ type: "EXPENSE", category, amount, date }) as InsightsInput["transactions"][number];
const arrival = (scheduled: Date, lateMs: number | null) => ({
  scheduledArrival: scheduled,
  actualArrival: lateMs === null ? null : new Date(scheduled.getTime() + lateMs),
});

describe("trends figures", () => {
  test("nothing stored: zeros without deltas and no points", () => {
    const r = computeInsights(none, TODAY);
    expect(r.headline).toEqual({
      portions: 0,
      portionsDelta: null,
      expenses: 0,
      expensesDelta: null,
      onTimePct: 0,
      onTimeDelta: null,
      costPerPortion: 0,
    });
    expect([r.costPerPortion, r.dailyPortions, r.onTimeWeekly, r.topCategories]).toEqual([[], [], [], []]);
  });

  test("portions: started batches only, actual else planned; +20 % against the 30 days before", () => {
    const r = computeInsights(
      {
        ...none,
        batches: [
          batch(day(0), 700),
          batch(day(-29, 0, 0), null, 500), // first instant of the window
          batch(null, null, 9999), // never started
          batch(day(-30), 1000), // previous window
          batch(day(-60), 5000), // before both
        ],
      },
      TODAY,
    );
    expect(r.headline.portions).toBe(1200);
    expect(r.headline.portionsDelta).toBeCloseTo(20);
    expect(r.dailyPortions).toEqual([
      { x: "14/04", y: 500 },
      { x: "13/05", y: 700 },
    ]);
  });

  test("on time up to +15:00 inclusive; the delta is in points", () => {
    const at = day(-1, 10);
    expect(isOnTime({ scheduledArrival: at, actualArrival: new Date(at.getTime() + 15 * 60_000) })).toBe(true);
    expect(isOnTime({ scheduledArrival: at, actualArrival: new Date(at.getTime() + 15 * 60_000 + 1000) })).toBe(false);
    const now = Array.from({ length: 5 }, (_, i) => arrival(day(-2, 10), i < 4 ? 0 : 16 * 60_000));
    const before = Array.from({ length: 10 }, (_, i) => arrival(day(-35, 10), i < 9 ? 0 : 20 * 60_000));
    const r = computeInsights({ ...none, distributions: [...now, ...before, arrival(day(-1), null)] }, TODAY);
    expect(r.headline.onTimePct).toBe(80);
    expect(r.headline.onTimeDelta).toBeCloseTo(-10);
  });

  test("a week with purchases and no started batch costs 0 per portion", () => {
    const r = computeInsights(
      {
        ...none,
        transactions: [expense(day(-1), 300_000), expense(day(-14), 200_000)],
        batches: [batch(day(-1), 100)],
      },
      TODAY,
    );
    expect(r.costPerPortion).toEqual([
      { x: "W18", y: 0 },
      { x: "W20", y: 3000 },
    ]);
    expect(r.headline.costPerPortion).toBe(5000);
  });

  test("top categories: six largest, ties in list order, labels cut", () => {
    const cats = ["PEMBELIAN_BAHAN", "GAJI", "SUBSIDI_BGN", "UTILITAS", "TRANSPORT", "LAIN_LAIN", "SEWA"];
    const sums = [500, 300, 300, 200, 150, 100, 50];
    const r = computeInsights({ ...none, transactions: cats.map((c, i) => expense(day(-i), sums[i], c)) }, TODAY);
    expect(r.topCategories).toEqual([
      { x: "PEMBE", y: 500 },
      { x: "GAJI", y: 300 },
      { x: "SUBSI", y: 300 },
      { x: "UTILI", y: 200 },
      { x: "TRANS", y: 150 },
      { x: "LAIN", y: 100 },
    ]);
  });

  test.each([
    [new Date(2026, 0, 1), "2026-W01"],
    [new Date(2027, 0, 1), "2026-W53"],
    [new Date(2025, 11, 29), "2026-W01"],
    [new Date(2026, 4, 10), "2026-W19"],
  ])("ISO week of %s is %s", (date, key) => {
    expect(weekKey(date)).toBe(key);
  });

  test("daily points run in date order across the year's end", () => {
    const today = new Date(2027, 0, 2);
    const at = (y: number, m: number, d: number) => batch(new Date(y, m, d, 8), 10);
    const r = computeInsights(
      { ...none, batches: [at(2027, 0, 2), at(2026, 11, 30), at(2027, 0, 1), at(2026, 11, 31)] },
      today,
    );
    expect(r.dailyPortions.map((p) => p.x)).toEqual(["30/12", "31/12", "01/01", "02/01"]);
  });

  test("week keys by local day across the year's end, the last minute of a Sunday and days after today", () => {
    const today = new Date(2027, 0, 2);
    const r = computeInsights(
      {
        ...none,
        batches: [
          batch(new Date(2026, 11, 27, 23, 59), 10), // Sunday: 2026-W52
          batch(new Date(2026, 11, 28, 0, 0), 10), // Monday: 2026-W53
          batch(new Date(2027, 0, 3, 10), 10), // tomorrow, still 2026-W53
          batch(new Date(2027, 0, 4, 0, 0), 10), // 2027-W01
        ],
      },
      today,
    );
    expect(r.costPerPortion.map((p) => p.x)).toEqual(["W52", "W53", "W01"]);
  });
});
