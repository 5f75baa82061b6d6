import type { IngredientStock, StockStatus } from "@/entities/ingredient-stock";
import { roundHalfUp } from "@/shared/lib/round";

/** Percentage used, whole; 0 without an initial quantity. */
export function usageShare(stock: Pick<IngredientStock, "initialQuantity" | "remainingQuantity">): number {
  if (!(stock.initialQuantity > 0)) return 0;
  return roundHalfUp(((stock.initialQuantity - stock.remainingQuantity) / stock.initialQuantity) * 100);
}

export function usageTone(share: number): "green" | "amber" | "red" {
  if (share >= 80) return "red";
  return share >= 50 ? "amber" : "green";
}

export type DetailTone = "green" | "blue" | "gray" | "red";

/** The detail screen's own status words (the list labels differ). */
export const DETAIL_STATUS: Record<StockStatus, { label: string; tone: DetailTone; line: string }> = {
  AVAILABLE: { label: "Tersedia", tone: "green", line: "Siap dipakai produksi" },
  IN_USE: { label: "Sedang Dipakai", tone: "blue", line: "Sebagian sudah terpakai" },
  DEPLETED: { label: "Habis", tone: "gray", line: "Habis terpakai" },
  EXPIRED: { label: "Expired", tone: "red", line: "Lewat tanggal kedaluwarsa" },
  DISPOSED: { label: "Dibuang", tone: "gray", line: "Sudah dibuang" },
  RECALLED: { label: "Recall", tone: "red", line: "Ditarik dari penggunaan" },
};

export function detailStatus(status: string): { label: string; tone: DetailTone; line: string } {
  return (
    (DETAIL_STATUS as Record<string, { label: string; tone: DetailTone; line: string }>)[status] ?? {
      label: status,
      tone: "gray",
      line: "Ditarik dari penggunaan",
    }
  );
}

export const PAYMENT_LABEL: Record<string, string> = {
  CASH: "Tunai",
  TRANSFER: "Transfer Bank",
  EWALLET: "E-Wallet",
  QRIS: "QRIS",
};

export const paymentLabel = (method: string) => PAYMENT_LABEL[method] ?? method;

/** Recall is one way: a recalled or disposed lot has nothing left to recall. */
export function canRecall(status: string): boolean {
  return status !== "RECALLED" && status !== "DISPOSED";
}

/** The disposal card belongs to expired and disposed lots, never to a recall. */
export function showsDisposal(stock: Pick<IngredientStock, "status" | "disposedAt">): boolean {
  return (stock.status === "EXPIRED" || stock.status === "DISPOSED") && stock.disposedAt !== null;
}
