import { describe, expect, test } from "vitest";
import { storedIngredient } from "@/test-support/stored-fixtures";
import { CATALOGUE_CHIPS, chipCounts, filterCatalogue, kcalCell, priceCell, proteinCell } from "./model";

describe("catalogue list", () => {
  const list = [
    storedIngredient("ID-CER-001", { name: "Beras Putih", alternativeNames: '["Beras Giling","Beras Medium"]' }),
    storedIngredient("ID-WAT-001", { name: "Air Mineral", category: "AIR" }),
    storedIngredient("ID-VEG-022", { name: "Bayam Segar", category: "SAYURAN", alternativeNames: '["Bayam Hijau"]' }),
  ];

  test("nine chips after Semua, no water chip; counts over the whole list", () => {
    expect(CATALOGUE_CHIPS).toHaveLength(10);
    expect(CATALOGUE_CHIPS).not.toContain("AIR");
    const c = chipCounts(list);
    expect(c.ALL).toBe(3);
    expect(c.KARBOHIDRAT).toBe(1);
    expect(c.SAYURAN).toBe(1);
    expect(c.BUMBU).toBe(0);
  });

  test.each([
    ["ALL", "", ["ID-CER-001", "ID-WAT-001", "ID-VEG-022"]],
    ["ALL", "  HIJAU ", ["ID-VEG-022"]],
    ["ALL", "wat-0", ["ID-WAT-001"]],
    ["ALL", "giling", ["ID-CER-001"]],
    ["SAYURAN", "beras", []],
    ["KARBOHIDRAT", "", ["ID-CER-001"]],
  ] as const)("%s + %j", (chip, search, ids) => {
    expect(filterCatalogue(list, chip, search).map((i) => i.id)).toEqual(ids);
  });

  test("price and energy show — for none or 0, protein only for none", () => {
    expect([priceCell(null), priceCell(0), priceCell(13500)]).toEqual(["—", "—", "Rp 13.500"]);
    expect([kcalCell(null), kcalCell(0), kcalCell(83)]).toEqual(["—", "—", "83 kcal"]);
    expect([proteinCell(null), proteinCell(0), proteinCell(2.5)]).toEqual(["—", "0g", "2.5g"]);
  });
});
