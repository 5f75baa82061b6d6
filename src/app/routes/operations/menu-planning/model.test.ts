import { describe, expect, it } from "vitest";
import { menuRow, storedRecipe } from "@/test-support/menu-fixtures";
import {
  copiedMenus,
  figureCells,
  headerSubtitle,
  lastWeekMenus,
  menusBetween,
  tagIndexFor,
  weekFigures,
  weekLabel,
} from "./model";

describe("week label", () => {
  it.each([
    [new Date(2024, 11, 30), "Des–Jan 2025 · Minggu 1"],
    [new Date(2026, 11, 28), "Des–Jan 2027 · Minggu 53"],
    [new Date(2026, 11, 14), "Des 2026 · Minggu 51"],
    [new Date(2020, 11, 28), "Des–Jan 2021 · Minggu 53"],
    [new Date(2026, 1, 23), "Feb–Mar 2026 · Minggu 9"],
    [new Date(2026, 4, 11), "Mei 2026 · Minggu 20"],
    [new Date(2026, 7, 24), "Agu 2026 · Minggu 35"],
    [new Date(2026, 9, 26), "Okt–Nov 2026 · Minggu 44"],
  ])("the week of %s reads %s", (monday, label) => {
    expect(weekLabel(monday)).toBe(label);
  });
});

describe("tagIndexFor", () => {
  it.each([
    ["abc", 6],
    ["ab", 4],
    ["Bubur Kacang Hijau", 2],
    // Long names pass 2^32: a float hash would drift to another slot.
    ["Soto Ayam Kampung Spesial", 3],
    ["", 0],
  ])("%j → slot %i", (text, slot) => {
    expect(tagIndexFor(text)).toBe(slot);
  });
});

describe("the week's figures", () => {
  const monday = new Date(2026, 4, 11);
  const a = storedRecipe("R-A", { name: "Nasi Ayam", costPerPortion: 13800, akgPercentage: 105, cuisine: "Indonesia" });
  const b = storedRecipe("R-B", { name: "Sup Jagung Manis" });
  const c = storedRecipe("R-C", {
    name: "Tumis Kangkung",
    costPerPortion: 4250,
    akgPercentage: 92,
    cuisine: "indonesia",
  });
  const week = [
    menuRow({ id: "A", date: new Date(2026, 4, 11), plannedPortions: 2500 }, a),
    menuRow({ id: "B", date: new Date(2026, 4, 13), plannedPortions: 1000 }, b),
    menuRow({ id: "C", date: new Date(2026, 4, 17), plannedPortions: 1500 }, c),
  ];

  it("sums portions and cost, averages the scored menus and counts kinds case-sensitively", () => {
    const f = weekFigures(week);
    expect(f).toEqual({ portions: 5000, cost: 40875000, akgMean: 98.5, kinds: 3, count: 3 });
    const cells = figureCells(f).map((c) => [c.label, c.value, c.unit, c.good]);
    expect(cells).toEqual([
      ["Total Porsi (mgg)", "5.000", "porsi", true],
      ["Biaya proyeksi", "Rp 40.875.000", null, false],
      ["AKG rata-rata", "98.5", "%", true],
      ["Variasi menu", "3/7", "jenis", false],
      ["Menu terjadwal", "3", "menu", true],
    ]);
    expect(headerSubtitle(f)).toBe("Minggu ini: 3 menu · AKG rata-rata 99%");
  });

  it("keeps a Sunday menu in the week and the next Monday out", () => {
    const rows = [
      ...week,
      menuRow({ id: "D", date: new Date(2026, 4, 18), plannedPortions: 9 }, a),
      menuRow({ id: "E", date: new Date(2026, 4, 10), plannedPortions: 9 }, a),
    ];
    expect(menusBetween(rows, monday, 7).map((r) => r.menu.id)).toEqual(["A", "B", "C"]);
  });

  it("shows dashes for no cost and no score, and the empty week's subtitle", () => {
    const f = weekFigures([menuRow({ id: "B" }, b), menuRow({ id: "X", recipeId: "R-GONE" })]);
    expect(f).toMatchObject({ cost: 0, akgMean: null, kinds: 1, count: 2 });
    const [, cost, akg] = figureCells(f);
    expect([cost.value, akg.value, akg.unit, akg.good]).toEqual(["—", "—", null, false]);
    expect(figureCells(weekFigures([menuRow({ id: "Z" }, storedRecipe("R-Z", { akgPercentage: 0 }))]))[2].value).toBe(
      "—",
    );
    expect(headerSubtitle(weekFigures([]))).toBe(
      "Belum ada menu untuk minggu ini · klik tanggal di kalender untuk mulai",
    );
  });

  it("one cuisine for every menu is one kind of seven", () => {
    const same = [a, storedRecipe("R-2", { cuisine: "Indonesia" })].map((r, i) => menuRow({ id: `M${i}` }, r));
    expect(figureCells(weekFigures(same))[3]).toMatchObject({ value: "1/7", good: false });
  });
});

describe("copy of last week", () => {
  const approved = new Date(2026, 4, 3, 7);
  const rows = [
    menuRow({ id: "this", date: new Date(2026, 4, 11) }),
    menuRow({
      id: "sun",
      date: new Date(2026, 4, 10),
      recipeId: "R-7",
      plannedPortions: 800,
      actualPortions: 790,
      status: "DISTRIBUTED",
      notes: "n",
      approvedAt: approved,
      approvedBy: "kepala",
    }),
    menuRow({ id: "mon", date: new Date(2026, 4, 4), recipeId: "R-8" }),
    menuRow({ id: "older", date: new Date(2026, 4, 3) }),
  ];

  it("takes last week's menus whatever the day of this week", () => {
    for (const now of [new Date(2026, 4, 11, 0, 0), new Date(2026, 4, 17, 23, 59)]) {
      expect(lastWeekMenus(rows, now).map((r) => r.menu.id)).toEqual(["sun", "mon"]);
    }
  });

  it("makes DRAFT copies seven local days later with new ids and every other field carried", () => {
    const now = new Date(2026, 4, 13, 10);
    const copies = copiedMenus(
      lastWeekMenus(rows, now).map((r) => r.menu),
      now,
      { random: () => 0.123456789 },
    );
    expect(copies).toEqual([
      {
        id: "MENU-20260517-R-7-4FZZ",
        date: new Date(2026, 4, 17),
        recipeId: "R-7",
        plannedPortions: 800,
        actualPortions: 790,
        status: "DRAFT",
        notes: "n",
        approvedAt: approved,
        approvedBy: "kepala",
        createdAt: now,
        updatedAt: now,
      },
      expect.objectContaining({ id: "MENU-20260511-R-8-4FZZ", date: new Date(2026, 4, 11), status: "DRAFT" }),
    ]);
  });
});
