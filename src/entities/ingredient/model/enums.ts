export const INGREDIENT_CATEGORIES = [
  "KARBOHIDRAT",
  "PROTEIN_HEWANI",
  "PROTEIN_NABATI",
  "SAYURAN",
  "BUAH",
  "SUSU",
  "BUMBU",
  "MINYAK",
  "AIR",
  "LAINNYA",
] as const;
export type IngredientCategory = (typeof INGREDIENT_CATEGORIES)[number];

export const CATEGORY_LABEL: Record<IngredientCategory, string> = {
  KARBOHIDRAT: "Karbohidrat",
  PROTEIN_HEWANI: "Protein Hewani",
  PROTEIN_NABATI: "Protein Nabati",
  SAYURAN: "Sayuran",
  BUAH: "Buah",
  SUSU: "Susu & Olahan",
  BUMBU: "Bumbu",
  MINYAK: "Minyak & Lemak",
  AIR: "Air",
  LAINNYA: "Lainnya",
};

export const INGREDIENT_UNITS = ["g", "kg", "ml", "l", "pcs", "butir", "sendok", "ikat", "lembar"] as const;
export type IngredientUnit = (typeof INGREDIENT_UNITS)[number];

export const STORAGE_TYPES = ["DRY", "CHILLER", "FREEZER", "ROOM_TEMP"] as const;
export type StorageType = (typeof STORAGE_TYPES)[number];

export const STORAGE_LABEL: Record<StorageType, string> = {
  DRY: "Gudang Kering",
  CHILLER: "Chiller (0–4°C)",
  FREEZER: "Freezer (<-15°C)",
  ROOM_TEMP: "Suhu Ruang",
};
