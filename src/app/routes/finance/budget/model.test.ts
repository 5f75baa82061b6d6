import { describe, expect, it } from "vitest";
import type { Budget } from "@/entities/budget";
import type { Transaction, TxnCategory, TxnType } from "@/entities/transaction";
import {
  budgetForecast,
  budgetRows,
  budgetSubtitle,
  budgetTotals,
  monthBounds,
  shiftFiscalMonth,
  type BudgetRow,
} from "./model";
import { formatRupiah } from "@/shared/lib/format";

type Money = Pick<Transaction, "type" | "category" | "amount" | "date">;
const spend = (category: TxnCategory, amount: number, date: Date, type: TxnType = "EXPENSE"): Money => ({
  type,
  category,
  amount,
  date,
});
const budget = (category: Budget["category"], limitAmount: number, fiscalMonth = "2026-05"): Budget => ({
  id: `BGT-${fiscalMonth}-${category}`,
  category,
  fiscalMonth,
  limitAmount,
  notes: null,
  createdAt: new Date(2026, 4, 1),
  updatedAt: new Date(2026, 4, 1),
});
const rowOf = (rows: BudgetRow[], category: string) => rows.find((r) => r.category === category)!;

describe("budget rows", () => {
  it("always lists the nine expense categories in order, with their codes", () => {
    const rows = budgetRows([], [], "2026-05");
    expect(rows.map((r) => r.code)).toEqual([
      "PEMBELIAN",
      "OPERASIONAL",
      "GAJI",
      "UTILITAS",
      "MAINTENANCE",
      "TRANSPORTASI",
      "KEMASAN",
      "PERLENGKAPAN",
      "LAINNYA",
    ]);
    expect(rowOf(rows, "GAJI").label).toBe("Gaji & Tunjangan");
  });

  it.each([
    {
      name: "warning at 80%",
      limit: 1_000_000,
      actual: 800_000,
      util: 80,
      variance: 200_000,
      warning: true,
      overspent: false,
    },
    {
      name: "overspent is capped at 100%",
      limit: 1_000_000,
      actual: 1_200_000,
      util: 100,
      variance: -200_000,
      warning: false,
      overspent: true,
    },
    {
      name: "within the limit",
      limit: 1_000_000,
      actual: 500_000,
      util: 50,
      variance: 500_000,
      warning: false,
      overspent: false,
    },
    {
      name: "exactly at the limit is a warning, not over",
      limit: 1_000_000,
      actual: 1_000_000,
      util: 100,
      variance: 0,
      warning: true,
      overspent: false,
    },
    {
      name: "no limit: no utilisation, no state",
      limit: 0,
      actual: 300_000,
      util: null,
      variance: -300_000,
      warning: false,
      overspent: false,
    },
  ])("$name", ({ limit, actual, util, variance, warning, overspent }) => {
    const budgets = limit > 0 ? [budget("UTILITAS", limit)] : [];
    const [row] = budgetRows(budgets, [spend("UTILITAS", actual, new Date(2026, 4, 3))], "2026-05").filter(
      (r) => r.category === "UTILITAS",
    );
    expect(row).toMatchObject({ limit, actual, utilisation: util, variance, warning, overspent });
  });

  it("sums only EXPENSE of the local calendar month; income and other categories stay out", () => {
    const txns = [
      spend("PEMBELIAN_BAHAN", 100, new Date(2026, 4, 31, 23, 0)), // 31 May 23:00 local: May
      spend("PEMBELIAN_BAHAN", 10, new Date(2026, 4, 1, 0, 0)),
      spend("PEMBELIAN_BAHAN", 1_000, new Date(2026, 5, 1, 0, 0)), // June
      spend("PEMBELIAN_BAHAN", 2_000, new Date(2026, 3, 30, 23, 59)), // April
      spend("PEMBELIAN_BAHAN", 5_000, new Date(2026, 4, 10), "INCOME"),
      spend("SUBSIDI_BGN", 7_000, new Date(2026, 4, 10)),
      spend("DONASI", 9_000, new Date(2026, 4, 10)),
    ];
    const rows = budgetRows([], txns, "2026-05");
    expect(rowOf(rows, "PEMBELIAN_BAHAN").actual).toBe(110);
    expect(budgetTotals(rows).actual).toBe(110);
    expect(rowOf(budgetRows([], txns, "2026-06"), "PEMBELIAN_BAHAN").actual).toBe(1_000);
  });
});

describe("budget totals, subtitle and forecast", () => {
  const txns = [
    spend("GAJI", 1_200_000, new Date(2026, 4, 2)),
    spend("UTILITAS", 800_000, new Date(2026, 4, 4)),
    spend("LAINNYA", 1_100_000, new Date(2026, 4, 6)), // no limit
  ];
  const budgets = [budget("GAJI", 1_000_000), budget("UTILITAS", 1_000_000)];

  it("includes spending without a limit in the actual only; utilisation is not capped", () => {
    const totals = budgetTotals(budgetRows(budgets, txns, "2026-05"));
    expect(totals).toEqual({
      limit: 2_000_000,
      actual: 3_100_000,
      variance: -1_100_000,
      utilisation: 155,
      overspentCount: 1,
    });
    expect(budgetSubtitle(budgets.length, totals, formatRupiah)).toBe(
      "2 kategori dianggarkan · Rp 2.000.000 limit · 1 kategori over-budget",
    );
    const none = budgetTotals(budgetRows([], [], "2026-05"));
    expect(none.utilisation).toBe(0);
    expect(budgetSubtitle(0, none, formatRupiah)).toBe("0 kategori dianggarkan · Rp 0 limit · semua dalam batas");
  });

  it.each([
    {
      name: "day 10 of 31: 3.1 M spent → 9.61 M, above the limit",
      month: "2026-05",
      now: new Date(2026, 4, 10, 15),
      limit: 2_000_000,
      value: 9_610_000,
      shown: true,
      over: true,
    },
    {
      name: "running month without a limit: not shown",
      month: "2026-05",
      now: new Date(2026, 4, 10),
      limit: 0,
      value: 9_610_000,
      shown: false,
      over: false,
    },
    {
      name: "past month: the actual, not shown",
      month: "2026-04",
      now: new Date(2026, 4, 10),
      limit: 2_000_000,
      value: 3_100_000,
      shown: false,
      over: false,
    },
    {
      name: "future month: not shown",
      month: "2026-06",
      now: new Date(2026, 4, 10),
      limit: 2_000_000,
      value: 3_100_000,
      shown: false,
      over: false,
    },
    {
      name: "last day of the month: the actual itself, under a larger limit",
      month: "2026-05",
      now: new Date(2026, 4, 31, 23),
      limit: 5_000_000,
      value: 3_100_000,
      shown: true,
      over: false,
    },
  ])("$name", ({ month, now, limit, value, shown, over }) => {
    expect(budgetForecast({ limit, actual: 3_100_000 }, month, now)).toEqual({ value, shown, over });
  });

  it("rounds the forecast to a whole rupiah, halves upward", () => {
    // 100 / 7 × 30 = 428.57… → 429
    expect(budgetForecast({ limit: 1, actual: 100 }, "2026-06", new Date(2026, 5, 7)).value).toBe(429);
  });

  it("a future month shows actual 0 everywhere", () => {
    const rows = budgetRows(budgets, txns, "2026-06");
    expect(rows.every((r) => r.actual === 0)).toBe(true);
  });
});

describe("months", () => {
  it.each([
    ["2026-05", new Date(2026, 4, 1), new Date(2026, 5, 1)],
    ["2026-12", new Date(2026, 11, 1), new Date(2027, 0, 1)],
  ])("%s reads [%s, %s)", (month, start, end) => {
    expect(monthBounds(month)).toEqual({ start, end });
  });

  it.each([
    ["2026-12", 1, "2027-01"],
    ["2027-01", -1, "2026-12"],
    ["2026-05", 0, "2026-05"],
    ["2026-05", 13, "2027-06"],
    ["", 1, ""],
  ])("%s %+d → %s", (from, delta, to) => {
    expect(shiftFiscalMonth(from, delta)).toBe(to);
  });
});
