import { describe, expect, it } from "vitest";
import { parsePlainSearch, stringifyPlainSearch, validateTraceabilitySearch } from "./search";

describe("search parameters", () => {
  it.each([
    ["?incidentId=", {}],
    ["?incidentId=INC-1", { incidentId: "INC-1" }],
    ["?incidentId=007&batchId=", { incidentId: "007" }],
    ["?batchId=123&other=x", { batchId: "123" }],
    ["", {}],
  ])("%s → %j", (search, expected) => {
    // Strict: the absent keys must be present as undefined to mask the raw values.
    expect(validateTraceabilitySearch(parsePlainSearch(search))).toStrictEqual({
      incidentId: undefined,
      batchId: undefined,
      ...expected,
    });
  });

  it("keeps text as written and drops absent values", () => {
    expect(parsePlainSearch("?a=true&b=1e3&c=%5B1%5D")).toEqual({ a: "true", b: "1e3", c: "[1]" });
    expect(stringifyPlainSearch({ incidentId: "INC 1", batchId: undefined })).toBe("?incidentId=INC+1");
    expect(stringifyPlainSearch({})).toBe("");
  });
});
