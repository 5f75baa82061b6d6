import type { PaymentMethod, TxnCategory } from "./types";

export const CATEGORY_LABEL: Record<TxnCategory, string> = {
  PEMBELIAN_BAHAN: "Pembelian Bahan",
  OPERASIONAL_DAPUR: "Operasional Dapur",
  GAJI: "Gaji",
  UTILITAS: "Utilitas",
  MAINTENANCE: "Maintenance",
  TRANSPORTASI: "Transportasi",
  KEMASAN: "Kemasan",
  PERLENGKAPAN: "Perlengkapan",
  SUBSIDI_BGN: "Subsidi BGN",
  DONASI: "Donasi",
  LAINNYA: "Lainnya",
};

/** Every method but cash; no method counts as not cashless. */
export function isCashless(method: PaymentMethod | null | undefined): boolean {
  return method === "TRANSFER" || method === "EWALLET" || method === "QRIS";
}
