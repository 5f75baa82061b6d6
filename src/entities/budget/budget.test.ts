import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { db } from "@/shared/db";
import { clearKitchen, budgetFixture } from "@/test-support/kitchen-fixtures";
import { describeBothStores, describeSaveConventions } from "@/test-support/master-record-fixtures";
import { recordStore, removeWrite, upsertWrite } from "@/shared/lib/record-store";
import { budgetKind, budgetTable, deleteBudget, listBudgetsByMonth, saveBudget } from "./api/repository";
import { fiscalMonthLabel, toFiscalMonth } from "./lib/fiscal-month";

describe("fiscal months", () => {
  it.each([
    ["2026-05", "Mei 2026"],
    ["2026-01", "Januari 2026"],
    ["2026-12", "Desember 2026"],
    ["2026-13", "Januari 2027"],
    ["2026-00", "2026-00"],
    ["0000-05", "0000-05"],
    ["202605", "202605"],
    ["2026-", "2026-"],
    ["abcd-05", "abcd-05"],
    ["", ""],
  ])("fiscalMonthLabel(%j) → %j", (text, label) => {
    expect(fiscalMonthLabel(text)).toBe(label);
  });

  it.each([
    [new Date(2026, 4, 31, 23, 30), "2026-05"],
    [new Date(2026, 0, 1, 0, 0), "2026-01"],
    [new Date(2025, 11, 31, 23, 59, 59), "2025-12"],
  ])("toFiscalMonth(%s) → %s in local time", (date, month) => {
    expect(toFiscalMonth(date)).toBe(month);
  });
});

describeBothStores("budgets", (stores) => {
  beforeEach(() => clearKitchen(stores().real));

  it("list one month ordered by category code", async () => {
    const list = await stores().onBoth(
      async (a) => {
        await saveBudget(budgetFixture("BGT-2026-05-UTILITAS", { category: "UTILITAS" }), a);
        await saveBudget(budgetFixture("BGT-2026-05-GAJI", { category: "GAJI" }), a);
        await saveBudget(budgetFixture("BGT-2026-05-KEMASAN", { category: "KEMASAN" }), a);
        await saveBudget(budgetFixture("BGT-2026-06-GAJI", { category: "GAJI", fiscalMonth: "2026-06" }), a);
      },
      (a) => listBudgetsByMonth("2026-05", a),
    );
    expect(list.map((b) => b.category)).toEqual(["GAJI", "KEMASAN", "UTILITAS"]);
  });

  it("refuse a second budget for a category and month, update by id, delete alike", async () => {
    for (const a of [stores().real.sql, db]) {
      await saveBudget(budgetFixture("BGT-2026-05-GAJI"), a);
      await expect(saveBudget(budgetFixture("OTHER"), a)).rejects.toThrow(
        "UNIQUE constraint failed: budgets.category, budgets.fiscal_month",
      );
      await saveBudget(budgetFixture("BGT-2026-05-GAJI", { limitAmount: 7_500_000 }), a);
    }
    const list = await stores().onBoth(
      async () => {},
      (a) => listBudgetsByMonth("2026-05", a),
    );
    expect(list.map((b) => [b.id, b.limitAmount])).toEqual([["BGT-2026-05-GAJI", 7_500_000]]);
    await stores().onBoth(
      async (a) => {
        await deleteBudget("BGT-2026-05-GAJI", a);
        await deleteBudget("NONE", a);
      },
      (a) => listBudgetsByMonth("2026-05", a),
    );
  });
});

describeSaveConventions("budget", {
  table: budgetTable,
  record: budgetFixture("BGT-2026-05-GAJI", { notes: "THR" }),
  save: saveBudget as never,
  nullable: "notes",
  blankText: "notes",
});

describeBothStores("an atomic group of budget writes", (stores) => {
  it("writes none of the group when one write is refused", async () => {
    const list = await stores().onBoth(
      async (a) => {
        await saveBudget(budgetFixture("BGT-A", { category: "GAJI" }), a);
        const group = [
          upsertWrite(budgetKind, budgetFixture("BGT-B", { category: "UTILITAS" })),
          removeWrite(budgetKind, "BGT-A"),
          upsertWrite(budgetKind, budgetFixture("BGT-C", { category: "UTILITAS" })),
        ];
        await expect(recordStore(a).atomic(group)).rejects.toThrow("UNIQUE constraint failed");
      },
      (a) => listBudgetsByMonth(budgetFixture("x").fiscalMonth, a),
    );
    expect(list.map((b) => b.id)).toEqual(["BGT-A"]);
  });
});
