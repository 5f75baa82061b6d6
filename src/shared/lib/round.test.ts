import { describe, expect, it } from "vitest";
import { roundHalfUp, toFixedHalfUp } from "./round";

describe("roundHalfUp", () => {
  it.each([
    [78.85, 1, 78.9],
    [1.005, 2, 1.01],
    [2.5, 0, 3],
    [0.5, 0, 1],
    [-2.5, 0, -2],
    [-1.25, 1, -1.2],
    [1234.5678, 2, 1234.57],
    [10, 2, 10],
    [0.1 + 0.2, 1, 0.3],
    [1e-7, 2, 0],
    [Number.NaN, 1, Number.NaN],
  ])("%s to %s decimals → %s", (value, decimals, expected) => {
    expect(roundHalfUp(value, decimals)).toBe(expected);
  });

  it("formats with fixed decimals", () => {
    expect((78.85).toFixed(1)).toBe("78.8");
    expect(toFixedHalfUp(78.85, 1)).toBe("78.9");
    expect(toFixedHalfUp(3, 2)).toBe("3.00");
  });
});
