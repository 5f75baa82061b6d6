import { describe, expect, it } from "vitest";
import type { Transaction } from "@/entities/transaction";
import { transactionFixture } from "@/test-support/kitchen-fixtures";
import { financeSubtitle, financeTiles, financeTotals, millions, txnCells } from "./model";

const txn = (id: string, patch: Partial<Transaction> = {}) =>
  ({ ...transactionFixture(id), createdAt: new Date(2026, 4, 1), ...patch }) as Transaction;

describe("finance totals and tiles", () => {
  it.each([
    {
      name: "cashless by amount: 9 M transfer + 1 M cash is 90% and on target",
      rows: [
        txn("a", { amount: 9_000_000, paymentMethod: "TRANSFER" }),
        txn("b", { amount: 1_000_000, paymentMethod: "CASH" }),
      ],
      cashless: "90%",
      good: true,
      sub: "✓ ≥ 90% Juknis",
    },
    {
      name: "89.51% shows 90% but is below the target",
      rows: [
        txn("a", { amount: 8_951_000, paymentMethod: "QRIS" }),
        txn("b", { amount: 1_049_000, paymentMethod: null }),
      ],
      cashless: "90%",
      good: false,
      sub: "Di bawah target ≥90%",
    },
    {
      name: "no expense at all: 0% and below target; income never counts",
      rows: [txn("a", { type: "INCOME", amount: 5_000_000, paymentMethod: "TRANSFER" })],
      cashless: "0%",
      good: false,
      sub: "Di bawah target ≥90%",
    },
    {
      name: "no transactions",
      rows: [],
      cashless: "0%",
      good: false,
      sub: "Di bawah target ≥90%",
    },
  ])("$name", ({ rows, cashless, good, sub }) => {
    const tiles = financeTiles(financeTotals(rows));
    expect(tiles.cashless).toEqual({ value: cashless, good, sub });
  });

  it("sums income, expense and net over every transaction; the bar is expense against income", () => {
    const rows = [
      txn("i1", { type: "INCOME", amount: 320_000_000, date: new Date(2025, 0, 1) }),
      txn("e1", { amount: 5_040_000 }),
      txn("e2", { amount: 1_240_000, date: new Date(2027, 0, 1) }),
    ];
    const totals = financeTotals(rows);
    expect(totals).toMatchObject({ count: 3, income: 320_000_000, expense: 6_280_000, net: 313_720_000 });
    const tiles = financeTiles(totals);
    expect(tiles.income).toEqual({ value: "320.0", sub: "Rp 320.000.000" });
    expect(tiles.expense.value).toBe("6.3");
    expect(tiles.expense.progress).toBeCloseTo(1.9625, 6);
    expect(tiles.net).toEqual({ value: "313.7", sub: "Surplus", good: true });
    expect(financeSubtitle(totals)).toBe("3 transaksi · realisasi 6.3 jt dari budget 320.0 jt");
  });

  it.each([
    {
      name: "expense above income fills the bar and is a deficit",
      income: 1_000_000,
      expense: 3_000_000,
      progress: 100,
      sub: "Defisit",
      net: "-2.0",
    },
    { name: "no income: the bar is empty", income: 0, expense: 500_000, progress: 0, sub: "Defisit", net: "-0.5" },
    {
      name: "net exactly 0 is a surplus",
      income: 700_000,
      expense: 700_000,
      progress: 100,
      sub: "Surplus",
      net: "0.0",
    },
  ])("$name", ({ income, expense, progress, sub, net }) => {
    const rows = [txn("e", { amount: expense })];
    if (income) rows.push(txn("i", { type: "INCOME", amount: income }));
    const tiles = financeTiles(financeTotals(rows));
    expect(tiles.expense.progress).toBe(progress);
    expect(tiles.net.sub).toBe(sub);
    expect(tiles.net.good).toBe(sub === "Surplus");
    expect(tiles.net.value).toBe(net);
  });

  it.each([
    [1_250_000, "1.3"],
    [1_249_999, "1.2"],
    [50_000, "0.1"],
    [0, "0.0"],
  ])("millions(%d) = %s", (amount, text) => {
    expect(millions(amount)).toBe(text);
  });
});

describe("cash-book cells", () => {
  it.each([
    {
      name: "income with a supplier: UMKM pill, green +, blue method",
      patch: { type: "INCOME", supplierId: "SUP-1", paymentMethod: "TRANSFER", amount: 1_500_000 },
      cells: { umkm: true, income: true, amount: "+Rp 1.500.000", method: { text: "TRANSFER", tone: "blue" } },
    },
    {
      name: "cash expense without supplier",
      patch: { supplierId: null, paymentMethod: "CASH", amount: 720_000 },
      cells: { umkm: false, income: false, amount: "Rp 720.000", method: { text: "CASH", tone: "amber" } },
    },
    {
      name: "no method",
      patch: { paymentMethod: null, supplierId: null },
      cells: { umkm: false, method: null },
    },
  ] as const)("$name", ({ patch, cells }) => {
    expect(txnCells(txn("x", patch as Partial<Transaction>))).toMatchObject(cells);
  });

  it("shows the local day and short month", () => {
    expect(txnCells(txn("x", { date: new Date(2026, 4, 7) })).date).toBe("7 Mei");
  });
});
