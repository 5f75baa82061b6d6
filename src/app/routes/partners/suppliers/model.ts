import { parseProductCategories, type Supplier, type SupplierType } from "@/entities/supplier";
import { COMPLIANCE } from "@/shared/constants";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";
import { searchNeedle } from "@/shared/lib/text-search";

/** This screen's words for the supplier types. */
export const TYPE_LABEL: Record<SupplierType, string> = {
  PETANI: "Petani",
  PETERNAK: "Peternak",
  NELAYAN: "Nelayan",
  UMKM: "UMKM Lokal",
  DISTRIBUTOR: "Distributor",
  PASAR_TRADISIONAL: "Pasar",
};

export type SupplierTab = "ALL" | "LOCAL" | "DISTRIBUTOR" | "MARKET";
export const SUPPLIER_TABS: readonly SupplierTab[] = ["ALL", "LOCAL", "DISTRIBUTOR", "MARKET"];
export const TAB_LABEL: Record<SupplierTab, string> = {
  ALL: "Semua",
  LOCAL: "UMKM Lokal",
  DISTRIBUTOR: "Distributor",
  MARKET: "Pasar",
};

export interface MandateFigures {
  totalSpend: number;
  localSpend: number;
  /** Local spend ÷ total spend; 0 when nothing was spent. */
  ratio: number;
  /** Judged on the unrounded ratio, so a shown "75%" may still fall short. */
  met: boolean;
  counts: Record<SupplierTab, number> & { rest: number };
}

/** The local-supplier mandate over every supplier, whatever the tab or search. Only the flag counts. */
export function mandateFigures(suppliers: readonly Supplier[]): MandateFigures {
  let totalSpend = 0;
  let localSpend = 0;
  let local = 0;
  let distributor = 0;
  let market = 0;
  for (const s of suppliers) {
    totalSpend += s.totalSpend;
    if (s.isLocalUMKM) {
      localSpend += s.totalSpend;
      local += 1;
    } else if (s.type === "DISTRIBUTOR") distributor += 1;
    else if (s.type === "PASAR_TRADISIONAL") market += 1;
  }
  const ratio = totalSpend === 0 ? 0 : localSpend / totalSpend;
  return {
    totalSpend,
    localSpend,
    ratio,
    met: ratio >= COMPLIANCE.UMKM_RATIO_MIN / 100,
    counts: {
      ALL: suppliers.length,
      LOCAL: local,
      DISTRIBUTOR: distributor,
      MARKET: market,
      rest: suppliers.length - local - distributor - market,
    },
  };
}

/** A share as a whole percentage, halves up. */
export const wholePercent = (ratio: number): number => roundHalfUp(ratio * 100);

/** Rupiah in millions with one decimal and a point: "98.6 jt". */
export const millions = (rupiah: number): string => `${toFixedHalfUp(rupiah / 1_000_000, 1)} jt`;

/**
 * The tab's suppliers matching the query by name or contact, in list order. The type tabs also
 * list flagged local businesses of their type, though their counts leave them out.
 */
export function filterSuppliers(suppliers: readonly Supplier[], tab: SupplierTab, query: string): Supplier[] {
  const q = searchNeedle(query);
  return suppliers.filter((s) => {
    if (tab === "LOCAL" && !s.isLocalUMKM) return false;
    if (tab === "DISTRIBUTOR" && s.type !== "DISTRIBUTOR") return false;
    if (tab === "MARKET" && s.type !== "PASAR_TRADISIONAL") return false;
    return q === "" || s.name.toLowerCase().includes(q) || s.contactPersonName.toLowerCase().includes(q);
  });
}

export type QcTone = "brand" | "warning" | "danger";

/** The QC pass rate's colour: brand from 97, warning from 93, danger below. */
export function qcTone(rate: number): QcTone {
  if (rate >= 97) return "brand";
  if (rate >= 93) return "warning";
  return "danger";
}

/** The first three products and how many more there are. */
export function productPills(json: string | null): { shown: string[]; more: number } {
  const all = parseProductCategories(json);
  return { shown: all.slice(0, 3), more: Math.max(0, all.length - 3) };
}

/** The line under a supplier's name: its type, and its distance when one is recorded. */
export function supplierSubline(s: Pick<Supplier, "type" | "distanceFromSppg">): string {
  const type = TYPE_LABEL[s.type] ?? s.type;
  return s.distanceFromSppg === null ? type : `${type} · ${toFixedHalfUp(s.distanceFromSppg, 1)} km`;
}
