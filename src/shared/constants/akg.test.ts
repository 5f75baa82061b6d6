import { describe, expect, test } from "vitest";
import { AKG_COMPLIANCE_THRESHOLD, AKG_PER_MEAL, akgPercentage, type AkgAgeGroup } from "./akg";

const GROUPS = Object.keys(AKG_PER_MEAL) as AkgAgeGroup[];

describe("akgPercentage", () => {
  // group, kcal, protein, iron, vitA, score
  const cases: [AkgAgeGroup, number, number, number, number, number][] = [
    ["SD", 630, 22.5, 7.2, 405, 90],
    ["SD", 616, 22.5, 7.2, 405, 90], // exactly 89.5
    ["SD", 609, 22.5, 7.2, 405, 89], // 89.25
    ["SD", 3500, 0, 0, 0, 125],
    ["BALITA", 700, 25, 8, 450, 138],
    ["SD", 700, 25, 8, 450, 100],
    ["SMP", 700, 25, 8, 450, 85],
    ["SMA", 700, 25, 8, 450, 77],
    ["IBU_HAMIL", 700, 25, 8, 450, 74],
    ["IBU_MENYUSUI", 700, 25, 8, 450, 71],
    ["LANSIA", 700, 25, 8, 450, 106],
    ["LANSIA", 585, 25.2, 5.4, 441.6, 91], // exactly 90.5
    ["SMA", 900, 35, 11, 52, 78], // 77.5
  ];
  test.each(cases)("%s %d kcal, %d g, %d mg, %d µg → %d", (group, kcal, protein, iron, vitA, score) => {
    expect(akgPercentage({ kcal, protein, iron, vitA }, group)).toBe(score);
  });

  test.each(GROUPS)("%s: targets score 100, ten times 200, nothing 0", (group) => {
    const t = AKG_PER_MEAL[group];
    expect(akgPercentage(t, group)).toBe(100);
    const ten = { kcal: t.kcal * 10, protein: t.protein * 10, iron: t.iron * 10, vitA: t.vitA * 10 };
    expect(akgPercentage(ten, group)).toBe(200);
    expect(akgPercentage({ kcal: 0, protein: 0, iron: 0, vitA: 0 }, group)).toBe(0);
  });

  test("the pass mark is 90 and every target is positive", () => {
    expect(AKG_COMPLIANCE_THRESHOLD).toBe(90);
    for (const g of GROUPS) for (const v of Object.values(AKG_PER_MEAL[g])) expect(v).toBeGreaterThan(0);
  });
});
