import { describe, expect, it } from "vitest";
import { BATCH_STATUSES } from "./types";
import { getNextActions } from "./next-actions";

describe("getNextActions", () => {
  it.each([
    ["SCHEDULED", [{ label: "Mulai", to: "IN_PROGRESS" }]],
    ["IN_PROGRESS", [{ label: "Selesai Masak", to: "HOLDING" }]],
    ["HOLDING", [{ label: "Distribusi", to: "DISTRIBUTING" }]],
    ["DISTRIBUTING", [{ label: "Selesai", to: "COMPLETED" }]],
    ["COMPLETED", []],
    ["EXPIRED", []],
    ["DISCARDED", []],
  ] as const)("%s → %j", (status, expected) => {
    expect(getNextActions(status)).toEqual(expected);
  });

  it("only ever moves one stage forward", () => {
    for (const status of BATCH_STATUSES) {
      for (const action of getNextActions(status)) {
        expect(BATCH_STATUSES.indexOf(action.to)).toBe(BATCH_STATUSES.indexOf(status) + 1);
      }
    }
  });
});
