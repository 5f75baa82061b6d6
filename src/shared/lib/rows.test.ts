import { describe, expect, it } from "vitest";
import { columnToField, parseJsonList, recordToParams, rowToRecord, type Columns } from "./rows";

describe("names", () => {
  it.each([
    ["is_local_umkm", "isLocalUMKM"],
    ["meets_akg", "meetsAKG"],
    ["akg_percentage", "akgPercentage"],
    ["phosphorus_per_100g", "phosphorusPer100g"],
    ["vit_b12_per_100g", "vitB12Per100g"],
    ["created_at", "createdAt"],
    ["id", "id"],
  ])("%s → %s", (column, field) => {
    expect(columnToField(column)).toBe(field);
  });
});

const columns: Columns = {
  id: "text",
  name: "text",
  portions: "number",
  created_at: "instant",
  closed_at: "instant?",
  is_local_umkm: "flag",
  meets_akg: "flag?",
  allergens: "json",
  status: { kind: "text", default: "AKTIF" },
};

describe("row → record", () => {
  it.each([
    ["instant: seconds × 1000", { created_at: 1778579130 }, "createdAt", new Date(1778579130000)],
    ["nullable instant: null is none", { closed_at: null }, "closedAt", null],
    ["nullable instant: 0 is none", { closed_at: 0 }, "closedAt", null],
    ["nullable instant: set", { closed_at: 60 }, "closedAt", new Date(60000)],
    ["flag: non-zero is true", { is_local_umkm: 2 }, "isLocalUMKM", true],
    ["flag: 0 is false", { is_local_umkm: 0 }, "isLocalUMKM", false],
    ["flag: stored boolean text", { is_local_umkm: "true" }, "isLocalUMKM", true],
    ["tri-state: null stays null", { meets_akg: null }, "meetsAKG", null],
    ["tri-state: 0 is false", { meets_akg: 0 }, "meetsAKG", false],
    ["tri-state: 1 is true", { meets_akg: 1 }, "meetsAKG", true],
    ["json list stays text", { allergens: '["susu"]' }, "allergens", '["susu"]'],
    ["text passes", { name: "SDN 1" }, "name", "SDN 1"],
    ["nullable text stays null", { name: null }, "name", null],
    ["number passes", { portions: 12.5 }, "portions", 12.5],
    ["missing column is null", {}, "portions", null],
  ])("%s", (_label, row, field, expected) => {
    const record = rowToRecord<Record<string, unknown>>(row, columns);
    expect(record[field]).toEqual(expected);
  });
});

describe("record → row", () => {
  const base = { id: "A", name: "x", portions: 1, createdAt: new Date(0), isLocalUMKM: false };
  const paramOf = (record: object, column: string) =>
    recordToParams(record, columns)[Object.keys(columns).indexOf(column)];

  it.each([
    ["instant floors milliseconds", { createdAt: new Date(1999) }, "created_at", 1],
    ["nullable instant absent is null", { closedAt: undefined }, "closed_at", null],
    ["flag true is 1", { isLocalUMKM: true }, "is_local_umkm", 1],
    ["flag false is 0", { isLocalUMKM: false }, "is_local_umkm", 0],
    ["tri-state null is null", { meetsAKG: null }, "meets_akg", null],
    ["tri-state false is 0", { meetsAKG: false }, "meets_akg", 0],
    ["json array is written as text", { allergens: ["a", "b"] }, "allergens", '["a","b"]'],
    ["absent optional is null, never empty", { name: undefined }, "name", null],
    ["missing status takes the default", {}, "status", "AKTIF"],
    ["given status is kept", { status: "NONAKTIF" }, "status", "NONAKTIF"],
    ["non-finite number is null", { portions: Number.NaN }, "portions", null],
  ])("%s", (_label, patch, column, expected) => {
    expect(paramOf({ ...base, ...patch }, column)).toEqual(expected);
  });

  it("binds in column order and round-trips", () => {
    const record = {
      id: "A",
      name: "Ayam",
      portions: 3,
      createdAt: new Date(1778579130000),
      closedAt: null,
      isLocalUMKM: true,
      meetsAKG: null,
      allergens: "[]",
      status: "AKTIF",
    };
    const params = recordToParams(record, columns);
    expect(params).toEqual(["A", "Ayam", 3, 1778579130, null, 1, null, "[]", "AKTIF"]);
    const row = Object.fromEntries(Object.keys(columns).map((c, i) => [c, params[i]]));
    expect(rowToRecord(row, columns)).toEqual(record);
  });
});

describe("parseJsonList", () => {
  it.each([
    [null, []],
    [undefined, []],
    ["", []],
    ["   ", []],
    ["not json", []],
    ['{"a":1}', []],
    ["42", []],
    ['["a",1]', ["a", 1]],
  ])("%j → %j", (text, expected) => {
    expect(parseJsonList(text)).toEqual(expected);
  });
});

describe("optional text and defaults", () => {
  const cols: Columns = { note: "text?", tags: "json", version: { kind: "number", default: 1 } };

  it.each([
    [{ note: "", tags: "", version: null }, [null, null, 1]],
    [{ note: " ", tags: "[]", version: 3 }, [" ", "[]", 3]],
    [{}, [null, null, 1]],
  ])("%j is written as %j", (record, params) => {
    expect(recordToParams(record, cols)).toEqual(params);
  });

  it("reads a stored NULL as the default", () => {
    expect(rowToRecord({ note: null, tags: null, version: null }, cols)).toEqual({
      note: null,
      tags: null,
      version: 1,
    });
  });
});
