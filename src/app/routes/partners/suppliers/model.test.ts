import { describe, expect, it } from "vitest";
import type { Supplier } from "@/entities/supplier";
import { supplierFixture } from "@/test-support/master-record-fixtures";
import {
  filterSuppliers,
  mandateFigures,
  millions,
  productPills,
  qcTone,
  supplierSubline,
  wholePercent,
  type SupplierTab,
} from "./model";

const at = new Date(2026, 4, 8);
const supplier = (id: string, patch: Partial<Supplier> = {}): Supplier => ({
  ...supplierFixture(id),
  rating: 5,
  totalOrders: 0,
  totalSpend: 0,
  qcFailCount: 0,
  status: "ACTIVE",
  createdAt: at,
  updatedAt: at,
  ...patch,
});

describe("local-supplier mandate", () => {
  it.each([
    [
      "60 jt local, 20 jt other",
      [
        [60e6, true],
        [20e6, false],
      ],
      0.75,
      true,
      75,
    ],
    [
      "nothing spent",
      [
        [0, true],
        [0, false],
      ],
      0,
      false,
      0,
    ],
    ["no supplier", [], 0, false, 0],
    [
      "just under 0.75 still shows 75%",
      [
        [74_999, true],
        [25_001, false],
      ],
      0.74999,
      false,
      75,
    ],
    ["all local", [[5e6, true]], 1, true, 100],
  ] as const)("%s", (_, rows, ratio, met, shown) => {
    const list = rows.map(([spend, local], i) => supplier(`S${i}`, { totalSpend: spend, isLocalUMKM: local }));
    const m = mandateFigures(list);
    expect(m.ratio).toBeCloseTo(ratio, 10);
    expect(m.met).toBe(met);
    expect(wholePercent(m.ratio)).toBe(shown);
  });

  it("counts the flag, not the type", () => {
    const m = mandateFigures([
      supplier("A", { type: "UMKM", isLocalUMKM: false, totalSpend: 10e6 }),
      supplier("B", { type: "DISTRIBUTOR", isLocalUMKM: true, totalSpend: 30e6 }),
    ]);
    expect(m.localSpend).toBe(30e6);
    expect(m.ratio).toBe(0.75);
  });

  it.each([
    [80_000_000, "80.0 jt"],
    [98_550_000, "98.6 jt"],
    [0, "0.0 jt"],
  ])("%d rupiah → %s", (v, text) => expect(millions(v)).toBe(text));
});

describe("supplier tabs", () => {
  const list = [
    supplier("A", { name: "Tani Hijau", type: "PETANI", isLocalUMKM: true, contactPersonName: "Darmawan" }),
    supplier("B", { name: "CV Sumber", type: "DISTRIBUTOR", isLocalUMKM: false, contactPersonName: "Ridwan" }),
    supplier("C", { name: "Distributor Lokal", type: "DISTRIBUTOR", isLocalUMKM: true }),
    supplier("D", { name: "Kios Bumbu", type: "PASAR_TRADISIONAL", isLocalUMKM: false }),
    supplier("E", { name: "Nelayan Laut", type: "NELAYAN", isLocalUMKM: false }),
  ];
  const counts = mandateFigures(list).counts;

  it.each([
    ["ALL", 5, ["A", "B", "C", "D", "E"]],
    ["LOCAL", 2, ["A", "C"]],
    // A flagged distributor is listed under its type yet counted only as local.
    ["DISTRIBUTOR", 1, ["B", "C"]],
    ["MARKET", 1, ["D"]],
  ] as const)("%s: count %d, rows %j", (tab, count, ids) => {
    expect(counts[tab as SupplierTab]).toBe(count);
    expect(filterSuppliers(list, tab, "").map((s) => s.id)).toEqual(ids);
  });

  it("leaves the rest out of every kind count", () => expect(counts.rest).toBe(1));

  it.each([
    ["ridwan", "ALL", ["B"]],
    ["  HIJAU ", "ALL", ["A"]],
    ["lokal", "DISTRIBUTOR", ["C"]],
    ["Desa", "ALL", []],
  ] as const)("search %j on %s matches name or contact only", (q, tab, ids) => {
    expect(filterSuppliers(list, tab, q).map((s) => s.id)).toEqual(ids);
  });
});

describe("supplier cells", () => {
  it.each([
    [100, "brand"],
    [97, "brand"],
    [96, "warning"],
    [95, "warning"],
    [93, "warning"],
    [92, "danger"],
    [0, "danger"],
  ] as const)("QC pass %d → %s", (rate, tone) => expect(qcTone(rate)).toBe(tone));

  it("shows three products and counts the rest", () => {
    expect(productPills('["a","b","c","d","e"]')).toEqual({ shown: ["a", "b", "c"], more: 2 });
    expect(productPills(null)).toEqual({ shown: [], more: 0 });
  });

  it("adds the distance under the name only when recorded", () => {
    expect(supplierSubline({ type: "UMKM", distanceFromSppg: 2.25 })).toBe("UMKM Lokal · 2.3 km");
    expect(supplierSubline({ type: "PASAR_TRADISIONAL", distanceFromSppg: null })).toBe("Pasar");
  });
});
