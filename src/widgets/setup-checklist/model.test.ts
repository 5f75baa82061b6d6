import { describe, expect, it } from "vitest";
import { decideChecklist, doneSteps, progressOf, type SetupFacts } from "./model";

const DEMO = "SPPG-1101-024";
const empty: SetupFacts = { profileCode: null, schools: 0, suppliers: 0, staff: 0, ingredients: 0, recipes: 0 };
const full: SetupFacts = { profileCode: "SPPG-9", schools: 1, suppliers: 1, staff: 1, ingredients: 1, recipes: 1 };

describe("setup checklist", () => {
  it.each([
    ["empty unit", empty, false, "show", 0, 0],
    ["profile and two schools", { ...empty, profileCode: "SPPG-9", schools: 2 }, false, "show", 2, 33],
    ["five of six", { ...full, recipes: 0 }, false, "show", 5, 83],
    ["all six", full, false, "complete", 6, 100],
    ["all six after dismissal", full, true, "complete", 6, 100],
    ["dismissed with steps left", empty, true, "dismissed", 0, 0],
    ["demo profile, nothing else", { ...empty, profileCode: DEMO }, false, "demo", 1, 17],
    ["demo profile with everything", { ...full, profileCode: DEMO }, false, "demo", 6, 100],
  ] as const)("%s", (_case, facts, dismissed, decision, done, pct) => {
    expect(decideChecklist(facts, DEMO, dismissed)).toBe(decision);
    const n = Object.values(doneSteps(facts)).filter(Boolean).length;
    expect(n).toBe(done);
    expect(progressOf(n)).toBe(pct);
  });
});
