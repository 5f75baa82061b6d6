import type { PhotoModule } from "./types";

export const MODULE_LABEL: Record<PhotoModule, string> = {
  STOCK_IN: "Penerimaan Bahan",
  PRODUCTION: "Produksi",
  DISTRIBUTION: "Distribusi",
  QC_DAILY: "QC Harian",
  SAMPLE_BANK: "Bank Sampel",
  INCIDENT: "Insiden",
  STAFF: "Staff",
  RECIPE: "Resep",
  GENERAL: "Umum",
};
