import { describe, expect, it } from "vitest";
import type { DailyMenu } from "@/entities/daily-menu";
import type { ProductionBatch } from "@/entities/production-batch";
import type { Recipe } from "@/entities/recipe";
import type { School } from "@/entities/sekolah";
import type { Supplier } from "@/entities/supplier";
import {
  NAV_RESULTS,
  buildRecordResults,
  clampHighlight,
  displayRows,
  fuzzyMatch,
  groupResults,
  moveHighlight,
  noResultText,
  rankResults,
  type Result,
} from "./model";

describe("fuzzyMatch", () => {
  it.each([
    ["sekol", "Sekolah Mitra", 5 / 13],
    ["  SEKOL ", "Sekolah Mitra", 5 / 13],
    ["dasbor", "Dasbor", 1],
    ["skm", "Sekolah Mitra", 0.3],
    ["h m", "Sekolah Mitra", 3 / 13],
    ["mks", "Sekolah Mitra", 0],
    ["", "Sekolah", 0],
  ])("%j in %j", (q, t, score) => {
    expect(fuzzyMatch(q, t)).toBeCloseTo(score, 10);
  });
});

const rec = (id: string, title: string, group: string, subtitle?: string): Result => ({
  id,
  type: "recipe",
  title,
  subtitle,
  to: "/",
  icon: "book",
  group,
});

describe("ranking and grouping", () => {
  it("lists the first fifteen screens for a blank query", () => {
    for (const q of ["", "   "]) {
      const titles = rankResults(q, [...NAV_RESULTS, rec("r", "Nasi", "Resep")]).map((r) => r.title);
      expect(titles).toHaveLength(15);
      expect(titles).not.toContain("Anggaran");
      expect(titles).not.toContain("Daftar Belanja");
    }
  });

  it("ranks a school whose name lacks the word by 0.4 of its subtitle share, below the screen", () => {
    const school = buildRecordResults({
      schools: [{ id: "s1", name: "SDN Cempaka", level: "SD", studentCount: 240 } as School],
    })[0];
    const ranked = rankResults("sekol", [...NAV_RESULTS, school]);
    expect(ranked.map((r) => r.id)).toEqual(["nav-schools", "sch-s1"]);
    const sub = "Sekolah · SD · 240 siswa";
    expect(0.4 * fuzzyMatch("sekol", sub)).toBeCloseTo((0.4 * 5) / sub.length, 10);
  });

  it("sorts by score keeping entry order for ties, caps at 40 and groups in first-occurrence order", () => {
    const many = Array.from({ length: 45 }, (_, i) => rec(`x${i}`, "ayam", i % 2 ? "B" : "A"));
    expect(rankResults("ayam", many)).toHaveLength(40);
    const list = [
      rec("a1", "ayam goreng", "A"),
      rec("b1", "ayam", "B"),
      rec("a2", "ayam bakar", "A"),
      rec("b2", "a y a m x", "B"),
    ];
    const ranked = rankResults("ayam", list);
    expect(ranked.map((r) => r.id)).toEqual(["b1", "a2", "a1", "b2"]);
    const groups = groupResults(ranked);
    expect(groups.map((g) => [g.group, g.items.map((r) => r.id)])).toEqual([
      ["B", ["b1", "b2"]],
      ["A", ["a2", "a1"]],
    ]);
    // Row 1 on screen is b2, not the entry ranked second.
    expect(displayRows(groups)[1].id).toBe("b2");
  });

  it.each([
    // current, delta, rows, next
    [0, 1, 3, 1],
    [2, 1, 3, 2],
    [0, -1, 3, 0],
    [1, -1, 3, 0],
    [0, 1, 0, 0],
  ] as const)("highlight %s moved %s over %s rows gives %s", (cur, d, rows, next) => {
    expect(moveHighlight(cur, d, rows)).toBe(next);
  });

  it.each([
    [4, 5, 4],
    [5, 5, 0],
    [0, 0, 0],
    [3, 2, 0],
  ])("highlight %s over %s rows stays at %s", (cur, rows, next) => {
    expect(clampHighlight(cur, rows)).toBe(next);
  });

  it("words the empty result with the text as typed", () => {
    expect(noResultText("zzz ")).toBe('Tidak ada hasil untuk "zzz ". Coba kata kunci lebih pendek.');
  });
});

describe("record entries", () => {
  it("builds titles and subtitles with codes untranslated, newest 50 batches, menus by short date", () => {
    const batches = Array.from({ length: 55 }, (_, i) => ({
      id: `b${i}`,
      batchNumber: `B-${i}`,
      plannedPortions: 100,
      status: "SCHEDULED",
      scheduledStartAt: new Date(2026, 4, 1, i % 24, i),
    })) as ProductionBatch[];
    const out = buildRecordResults({
      recipes: [
        { id: "r1", name: "Nasi Ayam", category: "MAKANAN_UTAMA", targetAgeGroup: "SD", isActive: true } as Recipe,
        { id: "r2", name: "Lama", category: "SAYUR", targetAgeGroup: null, isActive: false } as Recipe,
      ],
      suppliers: [{ id: "s", name: "CV Tani", type: "UMKM", isLocalUMKM: true } as Supplier],
      batches,
      menus: [{ id: "m", date: new Date(2026, 4, 7), plannedPortions: 320, status: "APPROVED" } as DailyMenu],
    });
    const by = (id: string) => out.find((r) => r.id === id);
    expect(by("recipe-r1")).toMatchObject({
      subtitle: "Resep · MAKANAN_UTAMA · SD",
      params: { id: "r1" },
      group: "Resep",
    });
    expect(by("recipe-r2")).toBeUndefined();
    expect(by("sup-s")?.subtitle).toBe("Supplier · UMKM · UMKM lokal");
    expect(out.filter((r) => r.type === "batch")).toHaveLength(50);
    expect(by("bat-b54")).toMatchObject({
      subtitle: "Batch · 100 porsi · SCHEDULED",
      to: "/operations/production/$id",
    });
    expect(by("menu-m")).toMatchObject({ title: "Menu Kam, 7 Mei", subtitle: "320 porsi · APPROVED" });
  });
});
