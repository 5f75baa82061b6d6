import { describe, expect, test } from "vitest";
import { MONTH_NAMES } from "@/features/pdf-export";
import type { Transaction } from "@/entities/transaction";
import type { Supplier } from "@/entities/supplier";
import { ROUTES } from "@/shared/constants";
import {
  SEARCH_USAGE_KEY,
  TOOL_GROUPS,
  TOOLS,
  activeCount,
  countUse,
  mostUsed,
  parseUsageCounts,
  readUsageCounts,
  spjInput,
  spjPeriod,
  workbookInput,
  writeUsageCounts,
  type UsageCounts,
} from "./model";

describe("catalogue", () => {
  test("17 tools in four groups with unique keys, links to known screens", () => {
    expect(TOOL_GROUPS.map((g) => [g.name, g.tools.length, activeCount(g)])).toEqual([
      ["Lapangan", 4, 4],
      ["Kalkulator", 5, 5],
      ["Pelaporan", 4, 4],
      ["Komunikasi", 4, 1],
    ]);
    expect(new Set(TOOLS.map((t) => t.key)).size).toBe(17);
    const routes = Object.values(ROUTES) as string[];
    for (const t of TOOLS) if (t.kind === "link") expect(routes).toContain(t.to);
    // The cost calculator is the portion calculator itself.
    const dialogOf = (key: string) => {
      const t = TOOLS.find((x) => x.key === key);
      return t?.kind === "modal" ? t.dialog : null;
    };
    expect(dialogOf("calc-cost")).toBe(dialogOf("calc-portion"));
  });
});

describe("usage counts", () => {
  test.each([
    ["missing", null],
    ["garbage", "garbage"],
    ["an array", "[]"],
    ["a non-number count", '{"calc-akg":"x"}'],
    ["null", "null"],
    ["a number", "5"],
    ["an infinite count (overflowed JSON number)", '{"calc-akg":1e999}'],
  ])("%s reads as empty", (_, raw) => {
    expect(parseUsageCounts(raw)).toEqual({});
  });

  test("a valid object keeps its order", () => {
    expect(Object.keys(parseUsageCounts('{"calc-unit":2,"scan-lot":5}'))).toEqual(["calc-unit", "scan-lot"]);
  });

  test("reading from blocked storage is empty; a failed write is ignored", () => {
    const blocked = {
      getItem: () => {
        throw new Error("SecurityError");
      },
      setItem: () => {
        throw new Error("QuotaExceededError");
      },
    };
    expect(readUsageCounts(blocked)).toEqual({});
    expect(() => writeUsageCounts({ "calc-akg": 1 }, blocked)).not.toThrow();
  });

  test("a use over an unreadable value starts afresh and is written under the tools key", () => {
    const store = new Map<string, string>([["sorvel.tools.recents", "garbage"]]);
    const storage = {
      getItem: (k: string) => store.get(k) ?? null,
      setItem: (k: string, v: string) => void store.set(k, v),
    };
    writeUsageCounts(countUse(readUsageCounts(storage), "calc-akg"), storage);
    expect(store.get("sorvel.tools.recents")).toBe('{"calc-akg":1}');
  });
});

describe("most-used tiles", () => {
  const keysOf = (c: UsageCounts) => mostUsed(c).map((t) => `${t.tool.key}:${t.count}`);
  const uses = (...keys: string[]) => keys.reduce<UsageCounts>((c, k) => countUse(c, k), {});

  test.each([
    ["nothing used", {}, []],
    [
      "search five times and two tools once: the search takes a place and is dropped",
      uses(...Array(5).fill(SEARCH_USAGE_KEY), "calc-akg", "scan-lot"),
      ["calc-akg:1", "scan-lot:1"],
    ],
    [
      "highest first, three at most",
      uses("calc-unit", "print-spj", "print-spj", "calc-akg", "calc-akg", "calc-akg", "scan-lot"),
      ["calc-akg:3", "print-spj:2", "calc-unit:1"],
    ],
    [
      "ties keep the order the keys were first recorded",
      uses("scan-lot", "calc-unit", "calc-akg", "calc-unit", "scan-lot", "calc-akg"),
      ["scan-lot:2", "calc-unit:2", "calc-akg:2"],
    ],
    [
      "unknown and disabled keys never show, even at the top",
      { "shift-ping": 9, "no-such-tool": 8, "calc-akg": 1, "scan-lot": 1 },
      ["calc-akg:1"],
    ],
    ["zero and negative counts are not uses", { "calc-akg": 0, "scan-lot": -3, "calc-unit": 1 }, ["calc-unit:1"]],
  ])("%s", (_, counts, expected) => {
    expect(keysOf(counts as UsageCounts)).toEqual(expected);
  });
});

describe("SPJ of the current month", () => {
  test.each([
    [
      "on the 1st at midnight",
      new Date(2026, 4, 1, 0, 0, 0),
      "Mei 2026",
      new Date(2026, 4, 1),
      new Date(2026, 4, 31, 23, 59, 59),
    ],
    [
      "on the last day, late",
      new Date(2026, 4, 31, 23, 59, 59),
      "Mei 2026",
      new Date(2026, 4, 1),
      new Date(2026, 4, 31, 23, 59, 59),
    ],
    [
      "in a leap February",
      new Date(2028, 1, 15, 9),
      "Februari 2028",
      new Date(2028, 1, 1),
      new Date(2028, 1, 29, 23, 59, 59),
    ],
    [
      "in December",
      new Date(2026, 11, 31, 12),
      "Desember 2026",
      new Date(2026, 11, 1),
      new Date(2026, 11, 31, 23, 59, 59),
    ],
  ])("%s", (_, now, label, start, end) => {
    expect(spjPeriod(now, MONTH_NAMES)).toEqual({ periodStart: start, periodEnd: end, periodLabel: label });
  });

  test("all transactions and suppliers as id, name and UMKM flag; no signer names", () => {
    const later = { id: "T2", date: new Date(2026, 4, 30) } as Transaction;
    const input = spjInput(
      new Date(2026, 4, 8, 12),
      MONTH_NAMES,
      null,
      [{ id: "T1" } as Transaction, later],
      [{ id: "SUP-1", name: "Tani", isLocalUMKM: true, phone: "08" } as unknown as Supplier],
    );
    expect(input.transactions.map((t) => t.id)).toEqual(["T1", "T2"]);
    expect(input.suppliers).toEqual([{ id: "SUP-1", name: "Tani", isLocalUMKM: true }]);
    expect(input).not.toHaveProperty("signedBy");
    expect(input).not.toHaveProperty("bendaharaName");
  });

  test("the workbook has no period and carries only the school's name", () => {
    const input = workbookInput({
      profile: null,
      stocks: [],
      transactions: [],
      distributions: [
        { distribution: { id: "D" } as never, school: { id: "S", name: "SD 1", address: "x" } as never },
        { distribution: { id: "E" } as never },
      ],
      batches: [],
      qcLogs: [],
      samples: [],
      incidents: [],
    });
    expect(input.periodStart).toBeUndefined();
    expect(input.periodEnd).toBeUndefined();
    expect(input.distributions?.map((d) => d.school)).toEqual([{ name: "SD 1" }, undefined]);
  });
});
