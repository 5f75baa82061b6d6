import type { PillTone } from "@/shared/ui/Pill";
import type { BudgetCategory } from "./types";

export const CATEGORY_LABEL: Record<BudgetCategory, string> = {
  PEMBELIAN_BAHAN: "Pembelian Bahan",
  OPERASIONAL_DAPUR: "Operasional Dapur",
  GAJI: "Gaji & Tunjangan",
  UTILITAS: "Utilitas (Listrik, Gas, Air)",
  MAINTENANCE: "Maintenance",
  TRANSPORTASI: "Transportasi",
  KEMASAN: "Kemasan",
  PERLENGKAPAN: "Perlengkapan",
  LAINNYA: "Lainnya",
};

export const CATEGORY_TONE: Record<BudgetCategory, PillTone> = {
  PEMBELIAN_BAHAN: "green",
  OPERASIONAL_DAPUR: "amber",
  GAJI: "blue",
  UTILITAS: "blue",
  MAINTENANCE: "amber",
  TRANSPORTASI: "amber",
  KEMASAN: "gray",
  PERLENGKAPAN: "gray",
  LAINNYA: "gray",
};
