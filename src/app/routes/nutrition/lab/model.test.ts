import { describe, expect, it } from "vitest";
import { menuRow, storedRecipe } from "@/test-support/menu-fixtures";
import {
  barHeight,
  chosenRecipe,
  dayScores,
  largestDeficit,
  percentText,
  profileValueText,
  proteinVariety,
  recipeProfile,
  recipeScoreFor,
  weekMenus,
  weekSummary,
} from "./model";

const monday = new Date(2026, 4, 11);

/** A recipe whose stored values score `score` for SD (kcal only carries it). */
const scoring = (id: string, kcalRatio: number) =>
  storedRecipe(id, { caloriesPerPortion: 700 * kcalRatio * 4, akgPercentage: 50 });

describe("day and week scores", () => {
  it("scores Monday 100 and 80 as 90, Wednesday 95, the week 93 (92.5 up)", () => {
    const week = [
      menuRow({ id: "a", date: new Date(2026, 4, 11) }, scoring("R-100", 1)),
      menuRow({ id: "b", date: new Date(2026, 4, 11) }, scoring("R-80", 0.8)),
      menuRow({ id: "c", date: new Date(2026, 4, 13) }, scoring("R-95", 0.95)),
    ];
    const days = dayScores(week, monday, "SD");
    expect(days).toEqual([90, null, 95, null, null, null, null]);
    expect(weekSummary(days)).toEqual({ scored: 2, score: 93, passing: 2, meets: true });
    expect(days.map(barHeight)).toEqual([76.5, 8, 80.75, 8, 8, 8, 8]);
  });

  it("scores stored values for the chosen group, not the recipe's own score", () => {
    const r90 = storedRecipe("R-1", {
      caloriesPerPortion: 630,
      proteinPerPortion: 22.5,
      ironPerPortion: 7.2,
      vitAPerPortion: 405,
      akgPercentage: 10,
    });
    const r89 = storedRecipe("R-2", {
      caloriesPerPortion: 609,
      proteinPerPortion: 22.5,
      ironPerPortion: 7.2,
      vitAPerPortion: 405,
      akgPercentage: 10,
    });
    expect([recipeScoreFor(r90, "SD"), recipeScoreFor(r89, "SD")]).toEqual([90, 89]);
    const day = [menuRow({ id: "a", date: monday }, r90), menuRow({ id: "b", date: monday }, r89)];
    const days = dayScores(day, monday, "SD");
    expect(days[0]).toBe(90);
    expect(weekSummary(days)).toMatchObject({ passing: 1, meets: true });
    // Higher targets for SMA lower the same day below the mark.
    expect(weekSummary(dayScores(day, monday, "SMA"))).toMatchObject({ score: 69, passing: 0, meets: false });
  });

  it("gives no score to a day whose menus lack a recipe, and 0 to an empty week", () => {
    const days = dayScores([menuRow({ id: "x", date: monday, recipeId: "R-GONE" })], monday, "SD");
    expect(days).toEqual([null, null, null, null, null, null, null]);
    expect(weekSummary(days)).toEqual({ scored: 0, score: 0, passing: 0, meets: false });
  });

  it("caps a bar at full height and takes the week from Monday to the next Monday", () => {
    expect(barHeight(120)).toBe(100);
    const rows = [
      menuRow({ id: "sun", date: new Date(2026, 4, 17) }),
      menuRow({ id: "next", date: new Date(2026, 4, 18) }),
      menuRow({ id: "before", date: new Date(2026, 4, 10) }),
    ];
    expect(weekMenus(rows, monday).map((r) => r.menu.id)).toEqual(["sun"]);
  });
});

describe("recipe profile", () => {
  const recipe = storedRecipe("R-P", {
    caloriesPerPortion: 350,
    proteinPerPortion: 12.5,
    fatPerPortion: null,
    carbsPerPortion: 45,
    fiberPerPortion: 2,
    calciumPerPortion: 150,
    ironPerPortion: 4,
    vitAPerPortion: 900,
    vitCPerPortion: 35,
  });

  it("measures each stored value against the group's targets, fibre against 8 g", () => {
    const rows = recipeProfile(recipe, "SD");
    expect(rows.map((r) => [r.name, percentText(r.percent)])).toEqual([
      ["Kalori", "50%"],
      ["Protein", "50%"],
      ["Lemak", "—"],
      ["Karbohidrat", "50%"],
      ["Serat", "25%"],
      ["Kalsium", "30%"],
      ["Zat Besi", "50%"],
      ["Vit. A", "200%"],
      ["Vit. C", "100%"],
    ]);
    expect(rows.map(profileValueText)).toEqual([
      "350.0 / 700 kcal",
      "12.5 / 25 g",
      "— / 25 g",
      "45.0 / 90 g",
      "2.0 / 8 g",
      "150.0 / 500 mg",
      "4.0 / 8 mg",
      "900 / 450 µg",
      "35.0 / 35 mg",
    ]);
    expect(largestDeficit(rows)).toMatchObject({ name: "Serat", percent: 25 });
    // On a menu the same recipe scores 88 (87.5 up) for SD.
    expect(recipeScoreFor(recipe, "SD")).toBe(88);
  });

  it("caps the shown per cent at 999 and never names a missing value as the deficit", () => {
    const big = recipeProfile({ ...recipe, vitAPerPortion: 5000 }, "SD");
    expect(percentText(big[7].percent)).toBe("999%");
    const noFibre = recipeProfile({ ...recipe, fiberPerPortion: null }, "SD");
    expect(largestDeficit(noFibre)).toMatchObject({ name: "Kalsium", percent: 30 });
    expect(largestDeficit(recipeProfile(storedRecipe("R-0"), "SD"))).toBeNull();
  });

  it("keeps the first row on equal per cents", () => {
    const even = storedRecipe("R-E", { caloriesPerPortion: 350, proteinPerPortion: 12.5 });
    expect(largestDeficit(recipeProfile(even, "SD"))?.name).toBe("Kalori");
  });

  it("falls back to the first recipe of the list", () => {
    const list = [storedRecipe("R-A"), storedRecipe("R-B")];
    expect(chosenRecipe(list, null)?.id).toBe("R-A");
    expect(chosenRecipe(list, "R-B")?.id).toBe("R-B");
    expect(chosenRecipe(list, "R-GONE")?.id).toBe("R-A");
    expect(chosenRecipe([], null)).toBeUndefined();
  });
});

describe("protein variety", () => {
  const today = new Date(2026, 4, 13);
  const at = (d: number) => new Date(2026, 4, d);

  it.each([
    [
      "a name with tahu and tags with telur",
      { name: "Sayur Tahu", tags: '["telur"]' },
      { "Tempe / Tahu": 1, Telur: 1 },
    ],
    ["tahun holds tahu (plain substrings)", { name: "Nasi Tahun Baru" }, { "Tempe / Tahu": 1 }],
    ["cuisine counts too, once per family", { name: "Ikan Tongkol Balado", cuisine: "Lele" }, { Ikan: 1 }],
    ["upper case matches", { name: "RENDANG Sapi" }, { "Daging sapi": 1 }],
    ["nothing", { name: "Pisang Ambon" }, {}],
  ])("%s", (_, patch, expected) => {
    const { rows, kinds } = proteinVariety([menuRow({ id: "m", date: today }, storedRecipe("R", patch))], today);
    const counted = Object.fromEntries(rows.filter((r) => r.count > 0).map((r) => [r.family, r.count]));
    expect(counted).toEqual(expected);
    expect(kinds).toBe(Object.keys(expected).length);
  });

  it("counts menus from 14 days before today on, later ones included, by count then family order", () => {
    const ayam = storedRecipe("R-A", { name: "Nasi Ayam" });
    const susu = storedRecipe("R-S", { name: "Susu Kedelai" });
    const telur = storedRecipe("R-T", { name: "Telur Dadar" });
    const rows = [
      menuRow({ id: "1", date: at(20) }, telur),
      menuRow({ id: "2", date: at(29) }, susu),
      menuRow({ id: "3", date: at(13) }, telur),
      menuRow({ id: "4", date: at(1) }, susu),
      menuRow({ id: "5", date: new Date(2026, 3, 29) }, ayam),
      menuRow({ id: "6", date: new Date(2026, 3, 28) }, ayam),
    ];
    const { rows: families, kinds } = proteinVariety(rows, today);
    expect(families.map((f) => [f.family, f.count])).toEqual([
      ["Telur", 2],
      ["Susu", 2],
      ["Ayam", 1],
      ["Ikan", 0],
      ["Tempe / Tahu", 0],
      ["Daging sapi", 0],
    ]);
    expect(kinds).toBe(3);
  });
});
