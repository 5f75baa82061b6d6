import { describe, expect, test } from "vitest";
import type { Recipe } from "@/entities/recipe";
import { akgPillTone, bankEmptyState, bankRows, categoryCounts, favouriteCount } from "./model";

const r = (id: string, name: string, over: Partial<Recipe> = {}) =>
  ({ id, name, category: "MAKANAN_UTAMA", isFavorite: false, akgPercentage: null, meetsAKG: null, ...over }) as Recipe;

const LIST = [
  r("R-001", "Nasi Ayam", { isFavorite: true }),
  r("R-003", "Tumis Buncis", { category: "SAYUR" }),
  r("R-005", "Pisang Ambon", { category: "BUAH" }),
  r("R-X9", "Sayur Asem", { category: "SAYUR" }),
];

describe("recipe bank", () => {
  test.each([
    [false, "", ["R-001", "R-003", "R-005", "R-X9"]],
    [false, "  r-00 ", ["R-001", "R-003", "R-005"]],
    [false, "SAYUR", ["R-X9"]],
    [true, "", ["R-001"]],
    [true, "pisang", []],
  ])("favourites only %s, search %j", (favouritesOnly, search, ids) => {
    expect(bankRows(LIST, { favouritesOnly, search }).map((x) => x.id)).toEqual(ids);
  });

  test("empty-state precedence", () => {
    expect(bankEmptyState(0, 0, true)).toBe("none");
    expect(bankEmptyState(4, 0, true)).toBe("favourites");
    expect(bankEmptyState(4, 0, false)).toBe("search");
    expect(bankEmptyState(4, 1, true)).toBeNull();
  });

  test("counts over the whole list, categories in first-occurrence order", () => {
    expect(favouriteCount(LIST)).toBe(1);
    expect(categoryCounts(LIST)).toEqual([
      ["MAKANAN_UTAMA", 1],
      ["SAYUR", 2],
      ["BUAH", 1],
    ]);
  });

  test.each([
    [null, null, null],
    [null, true, null],
    [95, true, "green"],
    [95, false, "amber"],
    [60, null, "amber"],
  ] as const)("score %s, meets %s → %s", (akgPercentage, meetsAKG, tone) => {
    expect(akgPillTone({ akgPercentage, meetsAKG })).toBe(tone);
  });
});
