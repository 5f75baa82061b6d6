import { describe, expect, it } from "vitest";
import { orderTermsOf } from "./record-repository";
import { compareBinaryText, compareSqlValues, orderRecords } from "./sql-order";

describe("SQLite order in memory", () => {
  it.each([
    ["upper case before lower case", "Zeta", "alpha", -1],
    ["prefix first", "Nasi", "Nasi Goreng", -1],
    ["accented after ASCII", "Ábc", "zzz", 1],
    // UTF-8 puts a supplementary character (emoji) after U+FFxx; UTF-16 units would not.
    ["supplementary after BMP private use", "😀", "\uff01", 1],
    ["equal", "a", "a", 0],
  ])("%s", (_label, a, b, sign) => {
    expect(Math.sign(compareBinaryText(a, b))).toBe(sign);
  });

  it.each([
    [null, 0, -1],
    [null, "", -1],
    [5, "5", -1],
    [2, 10, -1],
    [new Date(2000), new Date(1000), 1],
    [new Date(1999), new Date(1000), 0], // whole seconds, as stored
    [false, true, -1],
    [undefined, null, 0],
  ])("compare(%j, %j) has sign %i", (a, b, sign) => {
    expect(Math.sign(compareSqlValues(a, b))).toBe(sign);
  });

  const rows = [
    { id: 1, name: "beta", at: new Date(3000) },
    { id: 2, name: null, at: null },
    { id: 3, name: "Alpha", at: new Date(1000) },
    { id: 4, name: "Beta", at: new Date(3000) },
  ];

  it.each([
    ["ORDER BY name ASC", [2, 3, 4, 1]],
    ["ORDER BY name DESC", [1, 4, 3, 2]],
    ["ORDER BY at DESC", [1, 4, 3, 2]],
    ["ORDER BY at, name DESC", [2, 3, 1, 4]],
  ])("%s keeps records whose field is null (first ascending, last descending)", (order, ids) => {
    expect(orderRecords(rows, orderTermsOf<(typeof rows)[number]>(order)).map((r) => r.id)).toEqual(ids);
  });

  it("reads the ORDER BY of a table as record fields", () => {
    expect(orderTermsOf('ORDER BY "order" ASC, received_at DESC, full_name')).toEqual([
      ["order", "asc"],
      ["receivedAt", "desc"],
      ["fullName", "asc"],
    ]);
  });
});
