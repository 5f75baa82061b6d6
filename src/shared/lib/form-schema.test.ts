import { describe, expect, test } from "vitest";
import { INVALID_INPUT, numberOf, onStepGrid, optionalNumberOf, optionalTextOf, z } from "./form-schema";

const schema = z.object({
  name: z.string().min(3, "Minimal 3 karakter").max(10),
  portions: z.string().refine((t) => onStepGrid(t, 0) && numberOf(t) >= 1, "Minimal 1 porsi"),
  weight: z.string().refine((t) => onStepGrid(t, 1)),
  kind: z.enum(["A", "B"]),
  count: z.number().int(),
});
const valid = { name: "Dapur", portions: "3", weight: "1.5", kind: "A", count: 2 };
const messageOf = (over: Record<string, unknown>) => {
  const r = schema.safeParse({ ...valid, ...over });
  return r.success ? null : r.error.issues.map((i) => i.message).join(" | ");
};

describe("the forms' message setting", () => {
  test.each([
    ["a number off the step grid", { weight: "1.55" }, INVALID_INPUT],
    ["a text over its maximum", { name: "Dapur Umum Kota" }, INVALID_INPUT],
    ["a wrong type", { count: "2" }, INVALID_INPUT],
    ["a whole-number rule broken", { count: 2.5 }, INVALID_INPUT],
    ["a value outside the options", { kind: "C" }, INVALID_INPUT],
    ["a missing field", { name: undefined }, INVALID_INPUT],
    ["a rule with its own text", { name: "AB" }, "Minimal 3 karakter"],
    ["a refinement with its own text", { portions: "0" }, "Minimal 1 porsi"],
    ["valid values", {}, null],
  ])("%s", (_, over, expected) => {
    expect(messageOf(over)).toBe(expected);
  });
});

describe("number and text helpers", () => {
  test.each([
    ["", 0, true],
    ["12", 0, true],
    ["12.0", 0, true],
    ["12.5", 0, false],
    ["1.25", 2, true],
    ["1.255", 2, false],
    ["-3.1", 1, true],
    [".", 1, false],
    ["1e3", 0, false],
    ["abc", 2, false],
  ])("%j on a grid of %i decimals: %s", (text, decimals, ok) => {
    expect(onStepGrid(text, decimals)).toBe(ok);
  });

  test("empty optional fields are null, never 0 or a blank text", () => {
    expect([numberOf(" "), optionalNumberOf(" "), optionalNumberOf("0"), optionalNumberOf("2.5")]).toEqual([
      0,
      null,
      0,
      2.5,
    ]);
    expect([optionalTextOf(""), optionalTextOf("  "), optionalTextOf(" a ")]).toEqual([null, null, " a "]);
  });
});
