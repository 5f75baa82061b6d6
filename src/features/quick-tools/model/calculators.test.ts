import { describe, expect, test } from "vitest";
import type { RecipeWithIngredients } from "@/entities/recipe";
import {
  AKG_DEFAULTS,
  akgResult,
  convertUnit,
  fixed2,
  formatConverted,
  numberOrZero,
  portionResult,
  portionTarget,
  rupiah,
  scaleRecipe,
  scalerTarget,
  toUnitAfter,
  unitOf,
  unitsOfKind,
  UNITS,
  type UnitValue,
} from "./calculators";

describe("nutrition score calculator", () => {
  test.each([
    ["SD defaults", AKG_DEFAULTS, 100, "Memenuhi (≥90%)"],
    [
      "every value halved",
      { ...AKG_DEFAULTS, kcal: "350", protein: "12.5", iron: "4", vitA: "225" },
      50,
      "Belum cukup (<90%)",
    ],
    [
      "capped at 200",
      { ...AKG_DEFAULTS, kcal: "70000", protein: "2500", iron: "800", vitA: "45000" },
      200,
      "Memenuhi (≥90%)",
    ],
    ["empty and non-numeric fields count 0", { ...AKG_DEFAULTS, protein: "", iron: "abc" }, 50, "Belum cukup (<90%)"],
    ["the same portion for SMP", { ...AKG_DEFAULTS, group: "SMP" as const }, 85, "Belum cukup (<90%)"],
  ])("%s", (_, inputs, score, verdict) => {
    const r = akgResult(inputs);
    expect([r.score, r.verdict, r.meets]).toEqual([score, verdict, score >= 90]);
  });

  test("bars: share of each target, green from 80 %, filled to at most 100", () => {
    const r = akgResult({ group: "SD", kcal: "560", protein: "19.9", iron: "16", vitA: "-45" });
    expect(r.rows.map((x) => [x.label, x.target, Math.round(x.share * 10) / 10, x.fill, x.good])).toEqual([
      ["Kalori", 700, 80, 80, true],
      ["Protein", 25, 79.6, 79.6, false],
      ["Zat Besi", 8, 200, 100, true],
      ["Vit. A", 450, -10, 0, false],
    ]);
  });

  test("targets follow the chosen group", () => {
    expect(akgResult({ ...AKG_DEFAULTS, group: "IBU_HAMIL" }).rows.map((x) => x.target)).toEqual([850, 38, 14, 500]);
  });
});

type Item = RecipeWithIngredients["items"][number];
const item = (
  id: string,
  quantity: number,
  unit: string,
  ingredient?: { name: string; averagePricePerUnit: number | null },
): Item => ({ id, ingredientId: `ING-${id}`, quantity, unit, ingredient }) as Item;
const recipe = (base: number, items: Item[]): RecipeWithIngredients =>
  ({ recipe: { id: "R", baseServingSize: base }, items }) as RecipeWithIngredients;

const CHICKEN = recipe(20, [item("1", 2, "kg", { name: "Ayam", averagePricePerUnit: 38000 })]);

describe("portion calculator", () => {
  test("base 20, 2 kg at 38,000, target 250", () => {
    const r = portionResult(CHICKEN, 250);
    expect([
      fixed2(r.scale),
      `${fixed2(r.lines[0].quantity)} ${r.lines[0].unit}`,
      rupiah(r.lines[0].cost),
      rupiah(r.total),
      rupiah(r.perPortion),
    ]).toEqual(["12.50", "25.00 kg", "Rp 950.000", "Rp 950.000", "Rp 3.800"]);
  });

  test.each([
    ["100", 100],
    ["0", 1],
    ["-5", 1],
    ["0.5", 1],
    ["", 1],
    ["abc", 1],
    ["2.5", 2.5],
  ])("target %j becomes %d", (text, target) => {
    expect(portionTarget(text)).toBe(target);
  });

  test("base 0 scales by 1; missing ingredient and price", () => {
    const r = portionResult(
      recipe(0, [item("1", 3, "kg"), item("2", 2, "butir", { name: "Telur", averagePricePerUnit: null })]),
      100,
    );
    expect(r.scale).toBe(1);
    expect(r.lines.map((l) => [l.name, l.quantity, l.cost])).toEqual([
      ["(unknown)", 3, 0],
      ["Telur", 2, 0],
    ]);
    expect(r.perPortion).toBe(0);
  });

  test("costs are rounded only when shown", () => {
    const r = portionResult(recipe(3, [item("1", 1, "kg", { name: "A", averagePricePerUnit: 1000.4 })]), 3);
    const three = portionResult(
      recipe(1, [
        item("1", 1, "kg", { name: "A", averagePricePerUnit: 0.5 }),
        item("2", 1, "kg", { name: "B", averagePricePerUnit: 0.5 }),
      ]),
      1,
    );
    expect(rupiah(r.total)).toBe("Rp 1.000");
    // 0.5 + 0.5 summed before rounding is 1, not 1 + 1.
    expect(rupiah(three.total)).toBe("Rp 1");
    expect(rupiah(three.lines[0].cost)).toBe("Rp 1");
  });
});

describe("recipe scaler", () => {
  test.each([["0"], [""], ["abc"], ["-10"]])("target %j shows no result", (text) => {
    expect(scaleRecipe(CHICKEN, scalerTarget(text))).toBeNull();
  });

  test("ratio, quantities and total; the name falls back to the ingredient id", () => {
    const r = scaleRecipe(recipe(20, [...CHICKEN.items, item("9", 1.5, "l")]), 250)!;
    expect([fixed2(r.ratio), rupiah(r.total)]).toEqual(["12.50", "Rp 950.000"]);
    expect(r.lines.map((l) => `${l.name} ${fixed2(l.quantity)} ${l.unit}`)).toEqual(["Ayam 25.00 kg", "ING-9 18.75 l"]);
  });

  test.each([0, -4])("a base of %d counts as 1: no Infinity or NaN", (base) => {
    const r = scaleRecipe(recipe(base, CHICKEN.items), 100)!;
    expect([r.ratio, r.lines[0].quantity, r.total]).toEqual([100, 200, 7_600_000]);
    expect(`×${fixed2(r.ratio)} ${rupiah(r.total)}`).toBe("×100.00 Rp 7.600.000");
  });
});

describe("unit converter", () => {
  test.each([
    [1, "gelas", "sendok_makan", "16,6667 sendok makan"],
    [2.5, "kg", "g", "2.500 g"],
    [1, "mg", "kg", "0 kg"],
    [1, "kg", "g", "1.000 g"],
    [1500, "ml", "l", "1,5 L"],
    [2, "sendok_teh", "ml", "10 ml"],
    [1, "l", "gelas", "4 gelas (250ml)"],
    [1234567.891, "g", "g", "1.234.567,891 g"],
    [0.00005, "kg", "g", "0,05 g"],
    [0, "kg", "g", "0 g"],
  ] as [number, UnitValue, UnitValue, string][])("%d %s → %s", (value, from, to, shown) => {
    expect(formatConverted(convertUnit(value, from, to), to)).toBe(shown);
  });

  test("Ke offers only the units of the Dari kind", () => {
    expect(unitsOfKind(unitOf("kg").kind).map((u) => u.value)).toEqual(["g", "kg", "mg"]);
    expect(unitsOfKind(unitOf("gelas").kind).map((u) => u.value)).toEqual([
      "ml",
      "l",
      "sendok_makan",
      "sendok_teh",
      "gelas",
    ]);
    expect(UNITS).toHaveLength(8);
  });

  test.each([
    ["ml", "g", "ml"],
    ["kg", "sendok_teh", "g"],
    ["mg", "kg", "kg"],
    ["gelas", "l", "l"],
  ] as [UnitValue, UnitValue, UnitValue][])("Dari %s with Ke %s gives Ke %s", (from, to, next) => {
    expect(toUnitAfter(from, to)).toBe(next);
  });

  test.each([
    ["", 0],
    ["abc", 0],
    [" 2.5 ", 2.5],
  ])("value %j counts as %d", (text, n) => {
    expect(numberOrZero(text)).toBe(n);
  });
});
