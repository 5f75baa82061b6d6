import { describe, expect, it } from "vitest";
import type { StockStatus } from "@/entities/ingredient-stock";
import { canRecall, detailStatus, showsDisposal, usageShare, usageTone } from "./model";

const NOW = new Date(2026, 4, 8, 12, 0, 0);

describe("lot detail figures", () => {
  const shares: [number, number, number, string][] = [
    [40, 10, 75, "amber"],
    [40, 8, 80, "red"],
    [40, 20.2, 50, "amber"],
    [40, 20.4, 49, "green"],
    [0, 5, 0, "green"],
    [10, 12, -20, "green"],
  ];
  it.each(shares)("initial %d, remaining %d → %d%% on %s", (initialQuantity, remainingQuantity, share, tone) => {
    expect(usageShare({ initialQuantity, remainingQuantity })).toBe(share);
    expect(usageTone(share)).toBe(tone);
  });

  it("offers recall and the disposal card by status", () => {
    const cases: [StockStatus, boolean, boolean][] = [
      ["AVAILABLE", true, false],
      ["IN_USE", true, false],
      ["DEPLETED", true, false],
      ["EXPIRED", true, true],
      ["DISPOSED", false, true],
      ["RECALLED", false, false],
    ];
    for (const [status, recall, disposal] of cases) {
      expect(canRecall(status), status).toBe(recall);
      expect(showsDisposal({ status, disposedAt: NOW }), status).toBe(disposal);
      expect(showsDisposal({ status, disposedAt: null }), status).toBe(false);
    }
    expect(detailStatus("IN_USE")).toEqual({ label: "Sedang Dipakai", tone: "blue", line: "Sebagian sudah terpakai" });
    expect(detailStatus("LOST")).toEqual({ label: "LOST", tone: "gray", line: "Ditarik dari penggunaan" });
  });
});
