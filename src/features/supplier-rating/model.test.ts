import { describe, expect, it } from "vitest";
import type { Supplier } from "@/entities/supplier";
import { supplierFixture } from "@/test-support/master-record-fixtures";
import { countChange, isStarLit, notesWithRating, ratedSupplier, ratingWord, starRating } from "./model";

describe("rating stars", () => {
  it.each([
    [4, false, 4],
    [4, true, 3.5],
    [1, true, 0.5],
  ])("star %d (right click %s) → %d", (level, right, rating) => expect(starRating(level, right)).toBe(rating));

  it.each([
    [3.5, [true, true, true, true, false]],
    [4, [true, true, true, true, false]],
    [0.5, [true, false, false, false, false]],
    [5, [true, true, true, true, true]],
    [0, [false, false, false, false, false]],
  ])("rating %d lights %j", (rating, lit) => {
    expect([1, 2, 3, 4, 5].map((n) => isStarLit(n, rating))).toEqual(lit);
  });

  it.each([
    [3.5, "Baik"],
    [2.5, "Cukup"],
    [4.4, "Baik"],
    [4.5, "Istimewa"],
    [0.5, "Sangat Buruk"],
    [2, "Kurang"],
  ])("%d reads %s", (rating, word) => expect(ratingWord(rating)).toBe(word));

  it.each([
    [4, 2, { text: "+2 dari sebelumnya", tone: "danger" }],
    [1, 2, { text: "-1 dari sebelumnya", tone: "brand" }],
    [2, 2, null],
  ])("count %d against %d", (count, stored, change) => expect(countChange(count, stored)).toEqual(change));
});

describe("rating note", () => {
  const at = new Date(2026, 11, 14, 9, 30);
  it.each([
    [
      "appends a dated line, the reason as typed",
      "Telat 2x",
      "  Sayur layu  ",
      "Telat 2x\n[14 Des 2026] Rating 3.5:   Sayur layu",
    ],
    ["starts empty notes without a leading break", null, "Bagus", "[14 Des 2026] Rating 3.5: Bagus"],
    ["trims the whole notes", "  lama  \n", "ok", "lama  \n\n[14 Des 2026] Rating 3.5: ok"],
    ["keeps notes without a reason", "  lama  ", "   ", "  lama  "],
    ["keeps null notes without a reason", null, "", null],
  ])("%s", (_, notes, reason, result) => {
    expect(notesWithRating(notes, 3.5, reason, at)).toBe(result);
  });

  it("a two-digit day in the stamp", () => {
    expect(notesWithRating(null, 5, "x", new Date(2026, 4, 8))).toBe("[08 Mei 2026] Rating 5.0: x");
  });

  it("saves the stored supplier with the new rating, count and notes only", () => {
    const created = new Date(2025, 0, 1);
    const stored: Supplier = {
      ...supplierFixture("SUP-1", { bankName: "BSI", latitude: 3.2, averageLeadTimeDays: 2 }),
      rating: 4.8,
      totalOrders: 40,
      totalSpend: 1e6,
      qcFailCount: 2,
      status: "WATCH_LIST",
      createdAt: created,
      updatedAt: created,
    };
    const r = ratedSupplier(stored, 3.5, 4, "Sayur layu", at);
    expect(r).toEqual({
      ...stored,
      rating: 3.5,
      qcFailCount: 4,
      notes: "[14 Des 2026] Rating 3.5: Sayur layu",
      updatedAt: at,
    });
  });
});
