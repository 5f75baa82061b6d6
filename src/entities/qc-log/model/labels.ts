import type { QcLogType } from "./types";

export const TYPE_LABEL: Record<QcLogType, string> = {
  HYGIENE_KITCHEN: "Higiene Dapur",
  HYGIENE_STAFF: "Higiene Staf",
  INGREDIENT_RECEIVING: "Penerimaan Bahan",
  COOKING_PROCESS: "Proses Memasak",
  PACKAGING: "Pengemasan",
  STORAGE_TEMP: "Suhu Penyimpanan",
};
