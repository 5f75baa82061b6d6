import { describe, expect, it } from "vitest";
import type { Budget } from "@/entities/budget";
import { blankBudget } from "./model";
import { budgetFormSchema, buildBudgetRecord } from "./form";

const budget = (category: Budget["category"], limitAmount: number, fiscalMonth = "2026-05"): Budget => ({
  id: `BGT-${fiscalMonth}-${category}`,
  category,
  fiscalMonth,
  limitAmount,
  notes: null,
  createdAt: new Date(2026, 4, 1),
  updatedAt: new Date(2026, 4, 1),
});

describe("the saved budget", () => {
  const NOW = new Date(2026, 4, 8, 12);

  it.each([
    {
      name: "added for the shown month takes the standard id",
      values: { category: "KEMASAN", limitAmount: "1500000", notes: "  gas  " },
      initial: undefined,
      expected: {
        id: "BGT-2026-07-KEMASAN",
        category: "KEMASAN",
        fiscalMonth: "2026-07",
        limitAmount: 1_500_000,
        notes: "gas",
        createdAt: NOW,
      },
    },
    {
      name: "an edit keeps id, month and creation time; blank notes become null",
      values: { category: "GAJI", limitAmount: "2000000", notes: "   " },
      initial: { ...budget("GAJI", 1_000_000, "2026-03"), id: "OLD-ID" },
      expected: {
        id: "OLD-ID",
        fiscalMonth: "2026-03",
        limitAmount: 2_000_000,
        notes: null,
        createdAt: new Date(2026, 4, 1),
      },
    },
    {
      name: "Set Limit's synthetic record saves under its own id",
      values: { category: "LAINNYA", limitAmount: "50000", notes: "" },
      initial: blankBudget("LAINNYA", "2026-07", NOW),
      expected: { id: "BGT-2026-07-LAINNYA", category: "LAINNYA", fiscalMonth: "2026-07", limitAmount: 50_000 },
    },
  ] as const)("$name", ({ values, initial, expected }) => {
    const record = buildBudgetRecord(values, initial as Budget | undefined, "2026-07", NOW);
    expect(record).toMatchObject(expected);
    expect(record.updatedAt).toBe(NOW);
  });

  it.each([
    ["0", "Limit harus > 0"],
    ["", "Limit harus > 0"],
    ["-50000", "Limit harus > 0"],
    ["120000", "Invalid input"],
    ["1.5", "Invalid input"],
    ["100000", null],
  ])("limit %j → %s", (limitAmount, message) => {
    const result = budgetFormSchema.safeParse({ category: "GAJI", limitAmount, notes: "" });
    expect(result.success ? null : result.error.issues[0].message).toBe(message);
  });
});
