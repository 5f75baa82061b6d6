import { describe, expect, it } from "vitest";
import { addLocalDays, localDayKey, weekStartOf } from "./local-date";

describe("local weeks", () => {
  it.each([
    ["Sunday 17 May 2026", new Date(2026, 4, 17, 23, 59), "2026-05-11"],
    ["Monday 18 May 2026 at midnight", new Date(2026, 4, 18), "2026-05-18"],
    ["Monday 18 May 2026 late", new Date(2026, 4, 18, 23, 30), "2026-05-18"],
    ["Wednesday 20 May 2026", new Date(2026, 4, 20, 8), "2026-05-18"],
    ["Thursday 1 January 2026 (across a year end)", new Date(2026, 0, 1), "2025-12-29"],
  ])("%s begins its week on %s", (_, date, monday) => {
    const start = weekStartOf(date);
    expect(localDayKey(start)).toBe(monday);
    expect([start.getHours(), start.getMinutes()]).toEqual([0, 0]);
  });

  it("adds calendar days at local midnight across a month end", () => {
    expect(localDayKey(addLocalDays(new Date(2026, 4, 28, 15), 7))).toBe("2026-06-04");
    expect(addLocalDays(new Date(2026, 4, 28, 15), 7).getHours()).toBe(0);
  });
});
