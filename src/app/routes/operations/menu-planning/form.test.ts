import { describe, expect, it } from "vitest";
import { menuRow, storedMenu, storedRecipe } from "@/test-support/menu-fixtures";
import {
  approvalStamp,
  buildMenuRecord,
  menuFormDefaults,
  menuFormSchema,
  recipeChoices,
  takenMenuIdMessage,
  type MenuFormValues,
} from "./form";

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
    expect(menuFormDefaults(menu, undefined, now)).toMatchObject({
      id: "DM-9",
      date: "2026-05-12",
      actualPortions: "",
      notes: "pedas",
    });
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
