import { describe, expect, it } from "vitest";
import { menuRow, storedMenu, storedRecipe } from "@/test-support/menu-fixtures";
import {
  approvalStamp,
  buildMenuRecord,
  copiedMenus,
  figureCells,
  headerSubtitle,
  lastWeekMenus,
  menuFormDefaults,
  menuFormSchema,
  menusBetween,
  recipeChoices,
  takenMenuIdMessage,
  tagIndexFor,
  weekFigures,
  weekLabel,
  type MenuFormValues,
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
  const c = storedRecipe("R-C", { name: "Tumis Kangkung", costPerPortion: 4250, akgPercentage: 92, cuisine: "indonesia" });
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
    expect(figureCells(weekFigures([menuRow({ id: "Z" }, storedRecipe("R-Z", { akgPercentage: 0 }))]))[2].value).toBe("—");
    expect(headerSubtitle(weekFigures([]))).toBe(
      "Belum ada menu untuk minggu ini · klik tanggal di kalender untuk mulai",
    );
  });

  it("one cuisine for every menu is one kind of seven", () => {
    const same = [a, storedRecipe("R-2", { cuisine: "Indonesia" })].map((r, i) => menuRow({ id: `M${i}` }, r));
    expect(figureCells(weekFigures(same))[3]).toMatchObject({ value: "1/7", good: false });
  });
});

describe("the menu form", () => {
  const now = new Date(2026, 4, 13, 9, 30);
  const values = (patch: Partial<MenuFormValues> = {}): MenuFormValues => ({
    id: "DM-1",
    date: "2026-05-13",
    recipeId: "R-1",
    plannedPortions: "2500",
    actualPortions: "",
    status: "DRAFT",
    notes: "",
    ...patch,
  });

  it("starts a new menu on the chosen day with 2500 planned portions", () => {
    const v = menuFormDefaults(undefined, new Date(2026, 4, 15), now, { random: () => 0 });
    expect(v).toEqual({
      id: "DM-20260513-093000-0000",
      date: "2026-05-15",
      recipeId: "",
      plannedPortions: "2500",
      actualPortions: "",
      status: "DRAFT",
      notes: "",
    });
  });

  it("shows a stored menu's own values, an absent actual count as empty", () => {
    const menu = storedMenu("DM-9", { date: new Date(2026, 4, 12), actualPortions: null, notes: "pedas" });
    expect(menuFormDefaults(menu, undefined, now)).toMatchObject({ id: "DM-9", date: "2026-05-12", actualPortions: "", notes: "pedas" });
  });

  it.each([
    ["an empty recipe", { recipeId: "" }, "recipeId", "Pilih resep"],
    ["zero planned", { plannedPortions: "0" }, "plannedPortions", "Invalid input"],
    ["fractional planned", { plannedPortions: "2.5" }, "plannedPortions", "Invalid input"],
    ["empty planned", { plannedPortions: "" }, "plannedPortions", "Invalid input"],
    ["negative actual", { actualPortions: "-1" }, "actualPortions", "Invalid input"],
    ["an empty id", { id: "  " }, "id", "Invalid input"],
    ["an empty date", { date: "" }, "date", "Invalid input"],
  ])("refuses %s", (_, patch, field, message) => {
    const result = menuFormSchema.safeParse(values(patch));
    expect(result.success).toBe(false);
    expect(result.error?.issues[0]).toMatchObject({ path: [field], message });
  });

  it("stores an empty actual count as none and 0 as 0, the date at local midnight", () => {
    expect(menuFormSchema.safeParse(values({ actualPortions: "0" })).success).toBe(true);
    const empty = buildMenuRecord(values(), undefined, now);
    expect(empty.actualPortions).toBeNull();
    expect(empty.notes).toBeNull();
    expect(empty.date).toEqual(new Date(2026, 4, 13));
    expect(empty).toMatchObject({ createdAt: now, updatedAt: now, approvedBy: null });
    expect(buildMenuRecord(values({ actualPortions: "0" }), undefined, now).actualPortions).toBe(0);
  });

  const earlier = new Date(2026, 4, 1, 8);
  it.each([
    ["a new DRAFT", "DRAFT", null, null],
    ["a new APPROVED", "APPROVED", null, now],
    ["a CANCELLED one without stamp", "CANCELLED", null, now],
    ["back to DRAFT", "DRAFT", earlier, earlier],
    ["an existing stamp", "COMPLETED", earlier, earlier],
  ] as const)("approval time of %s", (_, status, existing, expected) => {
    expect(approvalStamp(status, existing, now)).toEqual(expected);
  });

  it("carries approver and creation time on an edit", () => {
    const menu = storedMenu("DM-9", { approvedAt: earlier, approvedBy: "staff-1", createdAt: earlier });
    const saved = buildMenuRecord(values({ id: "DM-9", status: "DRAFT" }), menu, now);
    expect(saved).toMatchObject({ approvedAt: earlier, approvedBy: "staff-1", createdAt: earlier, updatedAt: now });
  });

  it("refuses a new menu's id that another menu has, naming it", () => {
    const rows = [
      menuRow({ id: "DM-1" }, storedRecipe("R-1", { name: "Nasi Ayam" })),
      menuRow({ id: "DM-2", date: new Date(2026, 4, 12), recipeId: "R-GONE" }),
    ];
    expect(takenMenuIdMessage(" DM-1 ", rows)).toBe('ID "DM-1" sudah dipakai oleh menu "Nasi Ayam". Pakai ID berbeda.');
    expect(takenMenuIdMessage("DM-2", rows)).toBe('ID "DM-2" sudah dipakai oleh menu "2026-05-12". Pakai ID berbeda.');
    expect(takenMenuIdMessage("DM-3", rows)).toBeNull();
  });

  it("offers an edited menu's deactivated recipe by its name, and only active ones for a new menu", () => {
    const active = [storedRecipe("R-1", { name: "Ayam" }), storedRecipe("R-3", { name: "Sop" })];
    const gone = storedRecipe("R-2", { name: "Nasi", isActive: false });
    expect(recipeChoices(active, gone).map((r) => r.name)).toEqual(["Ayam", "Nasi", "Sop"]);
    expect(recipeChoices(active, active[0]).map((r) => r.id)).toEqual(["R-1", "R-3"]);
    expect(recipeChoices(active, undefined).map((r) => r.id)).toEqual(["R-1", "R-3"]);
  });
});

describe("copy of last week", () => {
  const approved = new Date(2026, 4, 3, 7);
  const rows = [
    menuRow({ id: "this", date: new Date(2026, 4, 11) }),
    menuRow({ id: "sun", date: new Date(2026, 4, 10), recipeId: "R-7", plannedPortions: 800, actualPortions: 790, status: "DISTRIBUTED", notes: "n", approvedAt: approved, approvedBy: "kepala" }),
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
