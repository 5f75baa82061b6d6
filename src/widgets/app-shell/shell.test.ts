import { describe, expect, it } from "vitest";
import { cn } from "@/shared/lib/cn";
import { initialsOf } from "./initials";
import { NAV, isNavItemActive } from "./nav";
import { bellText } from "./Topbar";

const activeOn = (path: string) =>
  NAV.flatMap((g) => g.items)
    .filter((i) => isNavItemActive(i.to, path))
    .map((i) => i.label);

describe("navigation", () => {
  it("has four groups and 21 items in order", () => {
    expect(NAV.map((g) => [g.group, g.items.length])).toEqual([
      ["Operasional", 8],
      ["Compliance", 5],
      ["Mitra", 3],
      ["Insight", 5],
    ]);
  });

  it.each([
    ["/", ["Dasbor"]],
    ["/finance/budget", ["Keuangan", "Anggaran"]],
    ["/operations/recipes/new", ["Resep"]],
    ["/settings", []],
    ["/financex", []],
    ["/inventory/LOT-1", ["Stok Bahan"]],
  ])("current on %s", (path, labels) => {
    expect(activeOn(path)).toEqual(labels);
  });
});

describe("initialsOf", () => {
  it.each([
    ["Ibu Hj. Nama Lengkap", "HN"],
    ["Pak  Budi", "B"],
    ["bapak budi santoso wijaya", "BS"],
    ["H Ahmad", "A"],
    ["hj. siti", "S"],
    ["Ibu", "I"],
    ["Madonna", "M"],
    ["", "—"],
    [null, "—"],
    ["   ", "—"],
  ])("%s → %s", (name, initials) => {
    expect(initialsOf(name)).toBe(initials);
  });
});

describe("bell", () => {
  it.each([
    [{ critical: 0, high: 0, actionable: 0 }, null, "Notifikasi", "Tidak ada notifikasi perlu perhatian"],
    [
      { critical: 2, high: 1, actionable: 150 },
      "99+",
      "Notifikasi · 150 perlu perhatian",
      "150 notifikasi perlu perhatian (2 kritis · 1 tinggi)",
    ],
    [
      { critical: 0, high: 3, actionable: 3 },
      "3",
      "Notifikasi · 3 perlu perhatian",
      "3 notifikasi perlu perhatian (0 kritis · 3 tinggi)",
    ],
  ])("%o", (counts, badge, name, title) => {
    expect(bellText(counts)).toMatchObject({ badge, name, title });
  });
  it("is red only with critical alerts", () => {
    expect(bellText({ critical: 1, high: 0, actionable: 1 }).tone).toBe("critical");
    expect(bellText({ critical: 0, high: 1, actionable: 1 }).tone).toBe("warning");
  });
});

describe("cn", () => {
  it("drops empty parts and lets the later of two conflicting utilities win", () => {
    expect(cn("a", false, null, undefined, "", 0, "b")).toBe("a b");
    expect(cn("bg-white text-stone-700 p-2", "bg-sorvel-50 p-4")).toBe("text-stone-700 bg-sorvel-50 p-4");
    expect(cn("text-sm text-stone-700", "text-danger")).toBe("text-sm text-danger");
    expect(cn("ui-btn", "ui-btn")).toBe("ui-btn");
  });
});
