import { describe, expect, it } from "vitest";
import {
  attendanceId,
  auditLogId,
  budgetId,
  copiedMenuId,
  editorRecipeId,
  generateEntityId,
  importedId,
  lotUsageId,
  photoId,
  recipeItemId,
} from "./ids";

// 2026-05-12 16:45:30 in Asia/Jakarta (the tests run with TZ=Asia/Jakarta).
const at = new Date(2026, 4, 12, 16, 45, 30, 123);
const fixed = (random: number) => ({ now: () => at, random: () => random });

describe("generateEntityId", () => {
  it.each([
    [0, "DM-20260512-164530-0000"],
    [0.9999999, "DM-20260512-164530-FFFE"],
    [0.5, "DM-20260512-164530-7FFF"],
    [1 / 65535, "DM-20260512-164530-0001"],
  ])("random %s → %s", (random, id) => {
    expect(generateEntityId("DM", fixed(random))).toBe(id);
  });

  it("pads single-digit date and time parts in local time", () => {
    const early = new Date(2026, 0, 3, 4, 5, 6);
    expect(generateEntityId("QC", { now: () => early, random: () => 0.25 })).toBe("QC-20260103-040506-3FFF");
  });

  it("uses the local date across UTC midnight", () => {
    // 2026-05-12 00:30 local is still 2026-05-11 in UTC.
    const justAfterMidnight = new Date(2026, 4, 12, 0, 30, 0);
    expect(generateEntityId("TXN", { now: () => justAfterMidnight, random: () => 0 })).toMatch(
      /^TXN-20260512-003000-0000$/,
    );
  });

  it("differs only in the random part within one second", () => {
    const a = generateEntityId("INC", { now: () => at });
    const b = generateEntityId("INC", { now: () => at });
    expect(a.slice(0, -4)).toBe(b.slice(0, -4));
    expect(a.slice(-4)).toMatch(/^[0-9A-F]{4}$/);
  });
});

describe("fixed id patterns", () => {
  const ms36 = at.getTime().toString(36).toUpperCase();
  it.each([
    ["audit", auditLogId(fixed(0.5)), `AUDIT-${ms36}-I`],
    ["photo", photoId(fixed(0.123456)), `IMG-${ms36}-4FZY`],
    ["school import", importedId("S", fixed(0.123456)), `S-${ms36}-4FZ`],
    ["supplier import", importedId("SUP", fixed(0.123456)), `SUP-${ms36}-4FZ`],
    ["editor recipe", editorRecipeId(fixed(0)), `R-${ms36}`],
    ["recipe item", recipeItemId("R-ABC", 3), "RI-R-ABC-3"],
    ["copied menu", copiedMenuId(at, "R-1", fixed(0.123456)), "MENU-20260512-R-1-4FZY"],
    ["attendance", attendanceId(at, "staff-budi"), "ATT-20260512-staff-budi"],
    ["budget", budgetId("2026-05", "PEMBELIAN_BAHAN"), "BGT-2026-05-PEMBELIAN_BAHAN"],
    ["lot usage", lotUsageId("B1", "ING-1", fixed(0)), `USE-B1-ING-1-${ms36.toLowerCase()}`],
  ])("%s", (_label, id, expected) => {
    expect(id).toBe(expected);
  });

  it("keeps random parts upper-case base 36", () => {
    for (let i = 0; i < 50; i++) expect(auditLogId()).toMatch(/^AUDIT-[0-9A-Z]+-[0-9A-Z]{0,4}$/);
  });
});
