export const RECIPE_CATEGORIES = [
  "MAKANAN_UTAMA",
  "LAUK_PAUK",
  "SAYUR",
  "BUAH",
  "MINUMAN",
  "SNACK",
  "DESSERT",
] as const;
export type RecipeCategory = (typeof RECIPE_CATEGORIES)[number];

export const CATEGORY_LABEL: Record<RecipeCategory, string> = {
  MAKANAN_UTAMA: "Makanan Utama",
  LAUK_PAUK: "Lauk Pauk",
  SAYUR: "Sayur",
  BUAH: "Buah",
  MINUMAN: "Minuman",
  SNACK: "Snack",
  DESSERT: "Dessert",
};

export const DIFFICULTIES = ["EASY", "MEDIUM", "HARD"] as const;
export type Difficulty = (typeof DIFFICULTIES)[number];

export const AGE_GROUPS = ["BALITA", "SD", "SMP", "SMA", "IBU_HAMIL", "IBU_MENYUSUI", "LANSIA"] as const;
export type AgeGroup = (typeof AGE_GROUPS)[number];

export const AGE_GROUP_LABEL: Record<AgeGroup, string> = {
  BALITA: "Balita",
  SD: "SD",
  SMP: "SMP",
  SMA: "SMA",
  IBU_HAMIL: "Ibu Hamil",
  IBU_MENYUSUI: "Ibu Menyusui",
  LANSIA: "Lansia",
};
