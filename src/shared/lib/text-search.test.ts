import { describe, expect, it, vi } from "vitest";
import { filterByText, searchTexts } from "./text-search";

interface Row {
  id: string;
  name: string;
  note: string | null;
  active: boolean;
}
const rows: Row[] = [
  { id: "STK-001", name: "Beras Putih", note: "Gudang A", active: true },
  { id: "STK-002", name: "Telur Ayam", note: null, active: true },
  { id: "STK-003", name: "Ayam Fillet", note: "Freezer", active: false },
];
const fields = (r: Row) => [r.name, r.id, r.note];

describe("filterByText", () => {
  const texts = searchTexts(rows, fields);
  it.each([
    { query: "", keep: undefined, ids: ["STK-001", "STK-002", "STK-003"] },
    { query: "   ", keep: undefined, ids: ["STK-001", "STK-002", "STK-003"] },
    { query: "AYAM", keep: undefined, ids: ["STK-002", "STK-003"] },
    { query: "  stk-002 ", keep: undefined, ids: ["STK-002"] },
    { query: "gudang", keep: undefined, ids: ["STK-001"] },
    { query: "ayam", keep: (r: Row) => r.active, ids: ["STK-002"] },
    { query: "", keep: (r: Row) => !r.active, ids: ["STK-003"] },
    // Two fields side by side never make a match between them.
    { query: "putihstk", keep: undefined, ids: [] },
    { query: "fillet stk", keep: undefined, ids: [] },
    { query: "null", keep: undefined, ids: [] },
  ])("$query", ({ query, keep, ids }) => {
    expect(filterByText(rows, texts, query, keep).map((r) => r.id)).toEqual(ids);
  });

  it("reads the rows' fields once, not on every keystroke", () => {
    const spy = vi.fn(fields);
    const built = searchTexts(rows, spy);
    for (const q of ["a", "ay", "aya", "ayam"]) filterByText(rows, built, q);
    expect(spy).toHaveBeenCalledTimes(rows.length);
  });
});
