import type { DbAdapter } from "@/shared/db";
import { seedIfEmpty } from "@/shared/lib/demo-seed";
import { bulkUpsertRecipes, countRecipes, upsertRecipeIngredients } from "../api/repository";
import type { RecipeCategory } from "../model/enums";
import type { NewRecipe, NewRecipeIngredient } from "../model/types";

interface DemoRecipe {
  id: string;
  name: string;
  description: string;
  category: RecipeCategory;
  times: [number, number, number] | null;
  steps: string[] | null;
  tags: string[];
  kcal: number;
  protein: number;
  fat: number;
  carbs: number;
  fiber: number;
  iron?: number;
  calcium?: number;
  vitA?: number;
  vitC?: number;
  cost: number;
  akg: number;
  favorite: boolean;
  used: number;
  rating: number;
}

// prettier-ignore
const RECIPES: DemoRecipe[] = [
  { id: "R-001", name: "Nasi Ayam Bumbu Kuning + Tumis Bayam", description: "Nasi putih, paha ayam bumbu kuning dan tumis bayam bawang putih.", category: "MAKANAN_UTAMA", times: [20, 40, 60],
    steps: ["Cuci beras lalu masak nasi.", "Haluskan bawang merah dan bawang putih.", "Tumis bumbu dengan minyak hingga harum.", "Masukkan paha ayam, masak hingga suhu inti minimal 75°C.", "Tumis bayam sebentar dengan sisa bumbu.", "Porsikan nasi, ayam dan bayam ke ompreng."],
    tags: ["halal", "protein-tinggi", "favorit-siswa"], kcal: 612, protein: 28.5, fat: 18.2, carbs: 78.4, fiber: 3.5, iron: 3.2, calcium: 95, vitA: 845, vitC: 12.4, cost: 13_800, akg: 105, favorite: true, used: 12, rating: 4.7 },
  { id: "R-002", name: "Nasi Telur Balado", description: "Nasi putih dengan telur rebus bersambal balado.", category: "MAKANAN_UTAMA", times: [15, 30, 45],
    steps: ["Masak nasi.", "Rebus telur 10 menit lalu kupas.", "Haluskan cabai, bawang merah dan bawang putih.", "Tumis bumbu balado hingga matang.", "Masukkan telur dan aduk rata."],
    tags: ["halal", "pedas-ringan"], kcal: 580, protein: 22.1, fat: 16.4, carbs: 82.5, fiber: 1.8, iron: 2.4, cost: 12_500, akg: 99, favorite: false, used: 8, rating: 4.5 },
  { id: "R-003", name: "Tumis Buncis Wortel", description: "Tumisan buncis dan wortel dengan bawang putih.", category: "SAYUR", times: [10, 15, 25], steps: null,
    tags: ["halal", "sayur", "vegetarian"], kcal: 145, protein: 3.2, fat: 5.1, carbs: 18.4, fiber: 4.2, iron: 1.1, vitA: 12_500, vitC: 18, cost: 4_200, akg: 92, favorite: false, used: 15, rating: 4.3 },
  { id: "R-004", name: "Sayur Sop Tempe", description: "Sop sayuran bening dengan potongan tempe.", category: "MAKANAN_UTAMA", times: [15, 25, 40], steps: null,
    tags: ["halal", "berkuah"], kcal: 420, protein: 18.4, fat: 11.2, carbs: 62.5, fiber: 5.1, cost: 9_800, akg: 95, favorite: false, used: 6, rating: 4.2 },
  { id: "R-005", name: "Pisang Ambon", description: "Satu buah pisang ambon sebagai pencuci mulut.", category: "BUAH", times: null, steps: null,
    tags: ["halal", "buah"], kcal: 90, protein: 1.1, fat: 0.3, carbs: 22.8, fiber: 2.6, vitC: 8.7, cost: 2_200, akg: 100, favorite: false, used: 20, rating: 4.8 },
];

/** R-001's items per base batch of 250 portions. */
// prettier-ignore
const ITEMS: [ingredientId: string, quantity: number, unit: string, preparation: string | null][] = [
  ["ID-CER-001", 2.5, "kg", "Dicuci 2 kali"],
  ["ID-MEA-014", 1.2, "kg", "Dipotong 8 bagian"],
  ["ID-VEG-022", 0.8, "kg", "Dipetik daunnya"],
  ["ID-SPI-003", 0.15, "kg", "Dihaluskan"],
  ["ID-SPI-004", 0.1, "kg", "Dicincang halus"],
  ["ID-OIL-001", 0.4, "l", null],
];

const orNull = (v: number | undefined) => v ?? null;

export function demoRecipes(now: Date): NewRecipe[] {
  return RECIPES.map((r) => ({
    id: r.id,
    name: r.name,
    description: r.description,
    category: r.category,
    cuisine: "Indonesia",
    imageUrl: null,
    baseServingSize: 250,
    prepTimeMinutes: r.times?.[0] ?? null,
    cookTimeMinutes: r.times?.[1] ?? null,
    totalTimeMinutes: r.times?.[2] ?? null,
    difficulty: "EASY",
    steps: r.steps ? JSON.stringify(r.steps) : null,
    tags: JSON.stringify(r.tags),
    caloriesPerPortion: r.kcal,
    proteinPerPortion: r.protein,
    fatPerPortion: r.fat,
    carbsPerPortion: r.carbs,
    fiberPerPortion: r.fiber,
    ironPerPortion: orNull(r.iron),
    calciumPerPortion: orNull(r.calcium),
    vitAPerPortion: orNull(r.vitA),
    vitCPerPortion: orNull(r.vitC),
    costPerPortion: r.cost,
    meetsAKG: true,
    akgPercentage: r.akg,
    targetAgeGroup: "SD",
    version: 1,
    parentRecipeId: null,
    createdBy: null,
    isActive: true,
    isFavorite: r.favorite,
    timesUsed: r.used,
    averageRating: r.rating,
    createdAt: now,
    updatedAt: now,
  }));
}

export function demoRecipeItems(): NewRecipeIngredient[] {
  return ITEMS.map(([ingredientId, quantity, unit, preparation], i) => ({
    id: `RI-001-${i + 1}`,
    recipeId: "R-001",
    ingredientId,
    quantity,
    unit,
    preparation,
    notes: null,
    isOptional: false,
    order: i + 1,
  }));
}

export function seedRecipesIfEmpty(adapter?: DbAdapter, knownCount?: number): Promise<void> {
  const items = demoRecipeItems();
  return seedIfEmpty({
    count: () => knownCount ?? countRecipes(adapter),
    rows: demoRecipes,
    write: async (rows) => {
      // Items only once every recipe is in: a failed recipe leaves them out.
      await bulkUpsertRecipes(rows, adapter);
      await upsertRecipeIngredients(items, adapter);
    },
    message: (rows) => `[seed] inserted ${rows.length} demo recipes + ${items.length} ingredient items`,
  });
}
