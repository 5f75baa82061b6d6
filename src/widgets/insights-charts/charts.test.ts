import { describe, expect, test } from "vitest";
import { deltaText } from "./charts";
import { formatRupiahShort } from "./format";
import { barGeometry, lineGeometry } from "./geometry";

const points = (n: number) => Array.from({ length: n }, (_, i) => ({ x: `P${i}`, y: i * 10 }));

describe("formatRupiahShort", () => {
  test.each([
    [0, "Rp 0"],
    [999, "Rp 999"],
    [12_345, "Rp 12rb"],
    [999_950, "Rp 1000rb"],
    [1_500_000, "Rp 1,5jt"],
    [15_000_000, "Rp 15jt"],
    [999_999_999, "Rp 1000jt"],
    [1_500_000_000, "Rp 1,5M"],
    [2_000_000_000, "Rp 2M"],
    [-2_500_000, "Rp -2,5jt"],
  ])("%d → %s", (n, text) => {
    expect(formatRupiahShort(n)).toBe(text);
  });
});

describe("stat card delta", () => {
  test.each([
    [20, "%", "+20.0%"],
    [-10, " pp", "-10.0 pp"],
    [0, "%", "0.0%"],
    [null, "%", null],
    [Infinity, "%", null],
  ])("%s%s → %s", (delta, suffix, text) => {
    expect(deltaText(delta, suffix)).toBe(text);
  });
});

describe("chart geometry", () => {
  test("one line point sits at the plot's left edge; the path has no segment", () => {
    const g = lineGeometry([{ x: "W05", y: 5 }], 200);
    expect(g.points).toEqual([{ x: 56, y: 16 + 148 - (5 / 5) * 148 }]);
    expect(g.path).toBe("M56.0,16.0");
    expect(g.labels).toEqual([{ index: 0, anchor: "start" }]);
  });

  test.each([
    [5, [0, 1, 2, 3, 4]],
    [8, [0, 4, 7]],
    [12, [0, 6, 11]],
  ])("line with %i points labels %j", (n, indices) => {
    const g = lineGeometry(points(n), 200);
    expect(g.labels.map((l) => l.index)).toEqual(indices);
    expect(g.points[n - 1].x).toBeCloseTo(584);
    expect(g.labels.at(-1)?.anchor).toBe("end");
  });

  test("line scale runs from min(0, smallest) to max(1, largest)", () => {
    const g = lineGeometry(
      [
        { x: "a", y: -10 },
        { x: "b", y: 30 },
      ],
      200,
    );
    expect(g.grid.map((l) => l.value)).toEqual([30, 10, -10]);
    expect(g.points[0].y).toBeCloseTo(164);
    expect(g.points[1].y).toBeCloseTo(16);
  });

  test.each([
    [1, 0.6, [0]],
    [8, 0.6, [0, 1, 2, 3, 4, 5, 6, 7]],
    [12, 0.75, [0, 3, 6, 9, 11]],
  ])("%i bars: width %f of the slot, labels %j", (n, share, indices) => {
    const g = barGeometry(points(n), 200);
    const slot = 528 / n;
    expect(g.bars[0].width).toBeCloseTo(slot * share);
    expect(g.bars[0].x).toBeCloseTo(56 + (slot - slot * share) / 2);
    expect(g.labels.map((l) => l.index)).toEqual(indices);
    expect(g.grid.map((l) => l.value)).toEqual([Math.max(1, (n - 1) * 10), Math.max(1, (n - 1) * 10) / 2, 0]);
  });
});
