import { describe, expect, it } from "vitest";
import type { Transaction } from "@/entities/transaction";
import { transactionFixture } from "@/test-support/kitchen-fixtures";
import {
  buildTransactionRecord,
  transactionFormDefaults,
  transactionFormSchema,
  type TransactionFormValues,
} from "./model";

const stored = (patch: Partial<Transaction> = {}): Transaction =>
  ({
    ...transactionFixture("TXN-1", {
      subCategory: "beras",
      staffId: "staff-ani",
      stockId: "STK-9",
      receiptUrl: "photos/r.jpg",
      recordedBy: "staff-akun",
      supplierId: "SUP-1",
      notes: "catatan",
    }),
    createdAt: new Date(2026, 3, 30, 9),
    ...patch,
  }) as Transaction;

describe("opening the transaction form", () => {
  it("a new one gets two separate TXN ids of the same instant and today's local date", () => {
    let n = 0;
    const randoms = [0.1, 0.9];
    const now = new Date(2026, 4, 8, 6, 0, 0);
    const values = transactionFormDefaults(undefined, { now: () => now, random: () => randoms[n++] });
    expect(values.id).toBe("TXN-20260508-060000-1999");
    expect(values.transactionNumber).toBe("TXN-20260508-060000-E665");
    expect(values).toMatchObject({
      date: "2026-05-08",
      type: "EXPENSE",
      category: "PEMBELIAN_BAHAN",
      amount: "0",
      paymentMethod: "TRANSFER",
      supplierId: "",
      description: "",
    });
  });

  it.each([
    ["06:00", new Date(2026, 4, 8, 6)],
    ["23:30", new Date(2026, 4, 8, 23, 30)],
    ["00:00", new Date(2026, 4, 8)],
  ])("a record dated at %s local opens on the same local date", (_, date) => {
    expect(transactionFormDefaults(stored({ date })).date).toBe("2026-05-08");
  });
});

describe("the saved transaction", () => {
  const NOW = new Date(2026, 4, 8, 23, 30);

  it("an edit keeps its id, creation time and the fields the form does not show", () => {
    const initial = stored();
    const values: TransactionFormValues = {
      ...transactionFormDefaults(initial),
      amount: "300000",
      paymentMethod: "",
      paymentReference: "",
      supplierId: "",
      notes: "",
    };
    const record = buildTransactionRecord(values, initial, NOW);
    expect(record).toMatchObject({
      id: "TXN-1",
      subCategory: "beras",
      staffId: "staff-ani",
      stockId: "STK-9",
      receiptUrl: "photos/r.jpg",
      recordedBy: "staff-akun",
      createdAt: initial.createdAt,
      amount: 300_000,
      paymentMethod: null,
      paymentReference: null,
      supplierId: null,
      notes: null,
    });
    // Saved again unchanged, the date stays the same local midnight.
    expect(record.date).toEqual(new Date(2026, 4, 12));
  });

  it.each([
    ["06:00", new Date(2026, 4, 8, 6)],
    ["23:30", new Date(2026, 4, 8, 23, 30)],
  ])("a new one opened at %s is stored at that day's local midnight, with nothing hidden", (_, now) => {
    const values = {
      ...transactionFormDefaults(undefined, { now: () => now }),
      description: "Beras",
      amount: "5040000",
    };
    const record = buildTransactionRecord(values, undefined, now);
    expect(record.date).toEqual(new Date(2026, 4, 8));
    expect(record.date.getTime() / 1000).toBe(Date.parse("2026-05-08T00:00:00+07:00") / 1000);
    expect(record).toMatchObject({
      id: values.id,
      transactionNumber: values.transactionNumber,
      subCategory: null,
      staffId: null,
      stockId: null,
      receiptUrl: null,
      recordedBy: null,
      createdAt: now,
    });
  });
});

describe("transaction form rules", () => {
  const valid = (): TransactionFormValues => ({
    ...transactionFormDefaults(undefined, { now: () => new Date(2026, 4, 8, 12) }),
    description: "Beras 50 kg",
    amount: "5040000",
  });
  const messageOf = (patch: Partial<TransactionFormValues>, field: keyof TransactionFormValues) => {
    const result = transactionFormSchema.safeParse({ ...valid(), ...patch });
    return result.success ? null : (result.error.issues.find((i) => i.path[0] === field)?.message ?? null);
  };

  it.each([
    [{ amount: "0" }, "amount", "Jumlah harus > 0"],
    [{ amount: "" }, "amount", "Jumlah harus > 0"],
    [{ amount: "-5" }, "amount", "Jumlah harus > 0"],
    [{ amount: "12.5" }, "amount", "Invalid input"],
    [{ amount: "abc" }, "amount", "Invalid input"],
    [{ amount: "1" }, "amount", null],
    [{ description: "ab" }, "description", "Deskripsi minimal 3 karakter"],
    [{ description: "   " }, "description", "Deskripsi minimal 3 karakter"],
    [{ transactionNumber: " " }, "transactionNumber", "Invalid input"],
    [{ date: "" }, "date", "Invalid input"],
  ] as const)("%o → %s: %s", (patch, field, message) => {
    expect(messageOf(patch, field)).toBe(message);
  });
});
