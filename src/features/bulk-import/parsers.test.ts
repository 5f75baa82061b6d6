import { describe, expect, it } from "vitest";
import {
  parseAgeGroup,
  parseBoolean,
  parseDateISO,
  parseDifficulty,
  parseFloatRequired,
  parseIngredientCategory,
  parseLevel,
  parsePaymentMethod,
  parsePositiveInt,
  parsePositiveNumber,
  parseProductCategoryList,
  parseRecipeCategory,
  parseStorageType,
  parseSupplierType,
  parseUnit,
  parseYaTidak,
} from "./parsers";

type Parser = (v: string) => unknown;

const LEVELS = "Jenjang harus salah satu dari: TK, SD, SMP, SMA, SMK, PESANTREN, INKLUSI";
const TYPES = "Tipe harus salah satu dari: PETANI, PETERNAK, NELAYAN, UMKM, DISTRIBUTOR, PASAR_TRADISIONAL";
const ING_CATS =
  "Kategori harus salah satu dari: KARBOHIDRAT, PROTEIN_HEWANI, PROTEIN_NABATI, SAYURAN, BUAH, SUSU, BUMBU, MINYAK, AIR, LAINNYA";
const UNITS = "Unit harus salah satu dari: g, kg, ml, l, pcs, butir, sendok, ikat, lembar";
const STORAGE = "Penyimpanan harus salah satu dari: DRY, CHILLER, FREEZER, ROOM_TEMP";
const RECIPE_CATS = "Kategori harus salah satu dari: MAKANAN_UTAMA, LAUK_PAUK, SAYUR, BUAH, MINUMAN, SNACK, DESSERT";
const AGES = "Kelompok usia harus salah satu dari: BALITA, SD, SMP, SMA, IBU_HAMIL, IBU_MENYUSUI, LANSIA";

describe("value parsers: accepted values", () => {
  it.each<[string, Parser, string, unknown]>([
    ["level any case", parseLevel, "smp", "SMP"],
    ["level pesantren", parseLevel, "Pesantren", "PESANTREN"],
    ["supplier type with blanks", parseSupplierType, "pasar  tradisional", "PASAR_TRADISIONAL"],
    ["ingredient category with a blank", parseIngredientCategory, "protein hewani", "PROTEIN_HEWANI"],
    ["ingredient category AIR", parseIngredientCategory, "air", "AIR"],
    ["unit lower-cased", parseUnit, "KG", "kg"],
    ["storage", parseStorageType, "room_temp", "ROOM_TEMP"],
    ["recipe category", parseRecipeCategory, "lauk pauk", "LAUK_PAUK"],
    ["age group", parseAgeGroup, "ibu hamil", "IBU_HAMIL"],
    ["difficulty", parseDifficulty, "medium", "MEDIUM"],
    ["payment", parsePaymentMethod, "qris", "QRIS"],
    ["int: leading integer of 12.7", parsePositiveInt("X"), "12.7", 12],
    ["int: 1.200 reads 1", parsePositiveInt("X"), "1.200", 1],
    ["int: 12abc reads 12", parsePositiveInt("X"), "12abc", 12],
    ["int: zero", parsePositiveInt("X"), "0", 0],
    ["float: decimal comma", parseFloatRequired("X"), "1,5", 1.5],
    ["float: decimal point", parseFloatRequired("X"), "1.5", 1.5],
    ["float: 12kg reads 12", parseFloatRequired("X"), "12kg", 12],
    ["float: 15.000 is fifteen", parseFloatRequired("X"), "15.000", 15],
    ["number: 35.000 is thousands", parsePositiveNumber("X"), "35.000", 35000],
    ["number: 1,250,000", parsePositiveNumber("X"), "1,250,000", 1250000],
    ["number: 12.5 stays", parsePositiveNumber("X"), "12.5", 12.5],
    ["number: 0", parsePositiveNumber("X"), "0", 0],
  ])("%s", (_label, parse, input, expected) => {
    expect(parse(input)).toEqual(expected);
  });

  it.each([
    ...["ya", "YES", "true", "1", "Y"].map((v) => [parseYaTidak, v, true] as const),
    ...["tidak", "No", "FALSE", "0", "n"].map((v) => [parseYaTidak, v, false] as const),
    ...["true", "Ya", "LULUS", "1", "y"].map((v) => [parseBoolean, v, true] as const),
    ...["false", "tidak", "Gagal", "0", "N"].map((v) => [parseBoolean, v, false] as const),
  ])("%o reads %s as %s", (parse, input, expected) => {
    expect(parse(input)).toBe(expected);
  });

  it("splits product categories at comma, semicolon or bar and drops empty items", () => {
    expect(parseProductCategoryList("sayur; bumbu | beras,,")).toBe('["sayur","bumbu","beras"]');
    expect(parseProductCategoryList(" ; | ")).toBeNull();
  });
});

describe("value parsers: refusals and their messages", () => {
  it.each<[string, Parser, string, string]>([
    ["level", parseLevel, "SMU", LEVELS],
    ["supplier type", parseSupplierType, "PABRIK", TYPES],
    ["ingredient category", parseIngredientCategory, "DAGING", ING_CATS],
    ["unit", parseUnit, "liter", UNITS],
    ["storage with a blank is not read as underscore", parseStorageType, "room temp", STORAGE],
    ["recipe category", parseRecipeCategory, "SUP", RECIPE_CATS],
    ["age group", parseAgeGroup, "REMAJA", AGES],
    ["difficulty", parseDifficulty, "SULIT", "Tingkat harus EASY, MEDIUM, atau HARD"],
    ["payment", parsePaymentMethod, "KREDIT", "harus salah satu: CASH, TRANSFER, EWALLET, QRIS"],
    ["ya/tidak", parseYaTidak, "lulus", 'Nilai harus "ya" atau "tidak"'],
    ["boolean", parseBoolean, "yes", "harus ya/tidak atau lulus/gagal"],
    ["int negative", parsePositiveInt("Jumlah siswa"), "-5", "Jumlah siswa harus angka ≥ 0"],
    ["int no number", parsePositiveInt("Jumlah siswa"), "abc", "Jumlah siswa harus angka ≥ 0"],
    ["int Infinity", parsePositiveInt("Jumlah siswa"), "Infinity", "Jumlah siswa harus angka ≥ 0"],
    ["float negative", parseFloatRequired("Gram per unit"), "-1", "Gram per unit harus angka ≥ 0"],
    ["float text", parseFloatRequired("Gram per unit"), "x1", "Gram per unit harus angka ≥ 0"],
    ["float Infinity", parseFloatRequired("Kalori per 100g"), "Infinity", "Kalori per 100g harus angka ≥ 0"],
    ["float 1e999", parseFloatRequired("Kalori per 100g"), "1e999", "Kalori per 100g harus angka ≥ 0"],
    ["number 1,5 keeps its comma", parsePositiveNumber("Harga per unit"), "1,5", "Harga per unit harus angka ≥ 0"],
    ["number with unit", parsePositiveNumber("Jumlah"), "12kg", "Jumlah harus angka ≥ 0"],
    ["number negative", parsePositiveNumber("Jumlah"), "-3", "Jumlah harus angka ≥ 0"],
    ["number 1e999", parsePositiveNumber("Jumlah"), "1e999", "Jumlah harus angka ≥ 0"],
    ["number Infinity", parsePositiveNumber("Jumlah"), "Infinity", "Jumlah harus angka ≥ 0"],
    ["number hex", parsePositiveNumber("Jumlah"), "0x10", "Jumlah harus angka ≥ 0"],
  ])("%s", (_label, parse, input, message) => {
    expect(() => parse(input)).toThrow(new Error(message));
  });
});

describe("parseDateISO", () => {
  const parse = parseDateISO("Tanggal terima");

  it.each([
    ["2026-03-05", new Date(2026, 2, 5)],
    ["5/3/2026", new Date(2026, 2, 5)],
    ["05/03/2026", new Date(2026, 2, 5)],
    ["29/02/2028", new Date(2028, 1, 29)],
  ])("reads %s as local midnight", (input, expected) => {
    expect(parse(input).getTime()).toBe(expected.getTime());
  });

  it.each([
    ["2026/03/05", "Tanggal terima format harus YYYY-MM-DD atau DD/MM/YYYY"],
    ["5-3-2026", "Tanggal terima format harus YYYY-MM-DD atau DD/MM/YYYY"],
    ["2026-3-5", "Tanggal terima format harus YYYY-MM-DD atau DD/MM/YYYY"],
    ["31/02/2026", "Tanggal terima tanggal tidak valid"],
    ["2026-13-01", "Tanggal terima tanggal tidak valid"],
    ["00/01/2026", "Tanggal terima tanggal tidak valid"],
    ["29/02/2026", "Tanggal terima tanggal tidak valid"],
  ])("refuses %s", (input, message) => {
    expect(() => parse(input)).toThrow(new Error(message));
  });
});
