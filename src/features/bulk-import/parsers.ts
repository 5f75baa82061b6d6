/**
 * Cell parsers of the import columns. Each gets the trimmed, non-empty cell text and throws an
 * Error whose message the dialog puts after the column's label.
 */

import { INGREDIENT_CATEGORIES, INGREDIENT_UNITS, STORAGE_TYPES } from "@/entities/ingredient";
import { AGE_GROUPS, DIFFICULTIES, RECIPE_CATEGORIES } from "@/entities/recipe";
import { SCHOOL_LEVELS } from "@/entities/sekolah";
import { SUPPLIER_TYPES } from "@/entities/supplier";
import { PAYMENT_METHODS } from "@/entities/transaction";

function oneOf<const L extends readonly string[]>(
  list: L,
  normalise: (v: string) => string,
  message: string,
): (v: string) => L[number] {
  return (v) => {
    const value = normalise(v);
    if (!(list as readonly string[]).includes(value)) throw new Error(message);
    return value as L[number];
  };
}

const upper = (v: string) => v.trim().toUpperCase();
const upperUnderscored = (v: string) => v.trim().replace(/\s+/g, "_").toUpperCase();
const choices = (prefix: string, list: readonly string[]) => `${prefix}${list.join(", ")}`;

export const parseLevel = oneOf(SCHOOL_LEVELS, upper, choices("Jenjang harus salah satu dari: ", SCHOOL_LEVELS));
export const parseSupplierType = oneOf(
  SUPPLIER_TYPES,
  upperUnderscored,
  choices("Tipe harus salah satu dari: ", SUPPLIER_TYPES),
);
export const parseIngredientCategory = oneOf(
  INGREDIENT_CATEGORIES,
  upperUnderscored,
  choices("Kategori harus salah satu dari: ", INGREDIENT_CATEGORIES),
);
export const parseUnit = oneOf(
  INGREDIENT_UNITS,
  (v) => v.trim().toLowerCase(),
  choices("Unit harus salah satu dari: ", INGREDIENT_UNITS),
);
export const parseStorageType = oneOf(
  STORAGE_TYPES,
  upper,
  choices("Penyimpanan harus salah satu dari: ", STORAGE_TYPES),
);
export const parseRecipeCategory = oneOf(
  RECIPE_CATEGORIES,
  upperUnderscored,
  choices("Kategori harus salah satu dari: ", RECIPE_CATEGORIES),
);
export const parseAgeGroup = oneOf(
  AGE_GROUPS,
  upperUnderscored,
  choices("Kelompok usia harus salah satu dari: ", AGE_GROUPS),
);
export const parseDifficulty = oneOf(DIFFICULTIES, upper, "Tingkat harus EASY, MEDIUM, atau HARD");
export const parsePaymentMethod = oneOf(PAYMENT_METHODS, upper, choices("harus salah satu: ", PAYMENT_METHODS));

export const parseText = (v: string): string => v.trim();

function truthTable(truthy: readonly string[], falsy: readonly string[], message: string) {
  return (v: string): boolean => {
    const key = v.trim().toLowerCase();
    if (truthy.includes(key)) return true;
    if (falsy.includes(key)) return false;
    throw new Error(message);
  };
}

export const parseYaTidak = truthTable(
  ["ya", "yes", "true", "1", "y"],
  ["tidak", "no", "false", "0", "n"],
  'Nilai harus "ya" atau "tidak"',
);
export const parseBoolean = truthTable(
  ["true", "ya", "lulus", "1", "y"],
  ["false", "tidak", "gagal", "0", "n"],
  "harus ya/tidak atau lulus/gagal",
);

function nonNegative(name: string, n: number): number {
  // Non-finite values ("Infinity", "1e999") are refused like any other non-number.
  if (!Number.isFinite(n) || n < 0) throw new Error(`${name} harus angka ≥ 0`);
  return n;
}

/** The leading base-10 integer: "12.7" reads 12, "1.200" reads 1, "12abc" reads 12. */
export const parsePositiveInt =
  (name: string) =>
  (v: string): number =>
    nonNegative(name, parseInt(v, 10));

/** The first comma is a decimal comma, then the longest leading number: "1,5" → 1.5, "12kg" → 12. */
export const parseFloatRequired =
  (name: string) =>
  (v: string): number =>
    nonNegative(name, parseFloat(v.replace(",", ".")));

const DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

/** Thousands marks dropped ("35.000" → 35000, "12.5" stays); the rest must be one number. */
export const parsePositiveNumber =
  (name: string) =>
  (v: string): number => {
    const text = v.replace(/[.,](?=\d{3})/g, "").trim();
    return nonNegative(name, DECIMAL.test(text) ? Number(text) : NaN);
  };

/** YYYY-MM-DD or D/M/YYYY, as local midnight of that day. */
export const parseDateISO =
  (name: string) =>
  (v: string): Date => {
    const text = v.trim();
    let y: number, m: number, d: number;
    const iso = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
    const dmy = /^(\d{1,2})\/(\d{1,2})\/(\d{4})$/.exec(text);
    if (iso) [y, m, d] = [Number(iso[1]), Number(iso[2]), Number(iso[3])];
    else if (dmy) [d, m, y] = [Number(dmy[1]), Number(dmy[2]), Number(dmy[3])];
    else throw new Error(`${name} format harus YYYY-MM-DD atau DD/MM/YYYY`);
    const date = new Date(2000, 0, 1);
    date.setFullYear(y, m - 1, d);
    date.setHours(0, 0, 0, 0);
    if (date.getFullYear() !== y || date.getMonth() !== m - 1 || date.getDate() !== d) {
      throw new Error(`${name} tanggal tidak valid`);
    }
    return date;
  };

/** "sayur; bumbu | beras" → '["sayur","bumbu","beras"]'; nothing left → null. */
export function parseProductCategoryList(v: string): string | null {
  const items = v
    .split(/[,;|]/)
    .map((s) => s.trim())
    .filter((s) => s !== "");
  return items.length ? JSON.stringify(items) : null;
}
