import "fake-indexeddb/auto";
import { describe, expect, it } from "vitest";
import { db } from "@/shared/db";
import { transactionFixture } from "@/test-support/kitchen-fixtures";
import { describeBothStores } from "@/test-support/master-record-fixtures";
import { deleteTransaction, listExpensesBetween, listTransactions, upsertTransaction } from "./api/repository";
import { isCashless } from "./model/labels";

describe("isCashless", () => {
  it.each([
    ["TRANSFER", true],
    ["EWALLET", true],
    ["QRIS", true],
    ["CASH", false],
    [null, false],
    [undefined, false],
  ] as const)("%s → %s", (method, cashless) => {
    expect(isCashless(method)).toBe(cashless);
  });
});

describeBothStores("transactions", (stores) => {
  it("list latest date first, refuse a repeated number and delete alike", async () => {
    await stores().onBoth(
      async (a) => {
        await upsertTransaction(transactionFixture("T-1", { date: new Date(2026, 4, 10) }), a);
        await upsertTransaction(transactionFixture("T-2", { date: new Date(2026, 4, 12), paymentMethod: null }), a);
        await upsertTransaction(
          transactionFixture("T-3", { date: new Date(2026, 4, 11), type: "INCOME", category: "SUBSIDI_BGN" }),
          a,
        );
        await deleteTransaction("T-3", a);
      },
      (a) => listTransactions(a),
    );
    for (const a of [stores().real.sql, db]) {
      await expect(upsertTransaction(transactionFixture("T-9", { transactionNumber: "TN-T-1" }), a)).rejects.toThrow(
        "UNIQUE constraint failed: transactions.transaction_number",
      );
    }
  });

  it("read a month's expenses alike: [start, end), income left out", async () => {
    const ids = await stores().onBoth(
      async (a) => {
        await upsertTransaction(transactionFixture("E-APR", { date: new Date(2026, 3, 30, 23, 59) }), a);
        await upsertTransaction(transactionFixture("E-MAY1", { date: new Date(2026, 4, 1) }), a);
        await upsertTransaction(transactionFixture("E-MAY31", { date: new Date(2026, 4, 31, 23) }), a);
        await upsertTransaction(transactionFixture("I-MAY", { date: new Date(2026, 4, 10), type: "INCOME" }), a);
        await upsertTransaction(transactionFixture("E-JUN", { date: new Date(2026, 5, 1) }), a);
      },
      async (a) => (await listExpensesBetween(new Date(2026, 4, 1), new Date(2026, 5, 1), a)).map((t) => t.id).sort(),
    );
    expect(ids).toEqual(["E-MAY1", "E-MAY31"]);
  });
});
