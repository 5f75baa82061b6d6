import { describe, expect, it, test } from "vitest";
import { SPPG_SINGLETON_ID, type Sppg } from "@/entities/sppg";
import { buildSppgRecord, sppgFormDefaults, sppgFormSchema, type SppgFormValues } from "./model";

const CREATED = new Date(2025, 0, 2, 8, 0);
const NOW = new Date(2026, 4, 8, 12, 0);

function profile(patch: Partial<Sppg> = {}): Sppg {
  return {
    id: "sppg-lama",
    name: "SPPG Tapak Tuan Barat",
    code: "SPPG-1101-024",
    certificationNumber: null,
    address: "Jl. Teuku Cik Ditiro No. 27",
    village: "Gampong Hilir",
    district: null,
    city: "Kab. Aceh Selatan",
    province: "Aceh",
    postalCode: null,
    latitude: 3.2561,
    longitude: 97.1841,
    capacity: 2500,
    kepalaName: "Hendra Saputra",
    kepalaPhone: null,
    kepalaEmail: null,
    logoUrl: "photos/logo.png",
    operatingHoursStart: "05:00",
    operatingHoursEnd: "17:00",
    timezone: "Asia/Makassar",
    fiscalYearStart: "04-01",
    bankAccountNumber: null,
    bankName: null,
    taxNumber: null,
    notes: null,
    isActive: false,
    createdAt: CREATED,
    updatedAt: CREATED,
    ...patch,
  };
}

const valid = (patch: Partial<SppgFormValues> = {}): SppgFormValues => ({
  ...sppgFormDefaults(undefined),
  name: "SPPG Baru",
  code: "SPPG-1",
  address: "Jl. Mawar",
  city: "Kota",
  province: "Aceh",
  kepalaName: "Ibu Ani",
  ...patch,
});

function messageOf(values: SppgFormValues, field: keyof SppgFormValues): string | null {
  const result = sppgFormSchema.safeParse(values);
  if (result.success) return null;
  return result.error.issues.find((i) => i.path[0] === field)?.message ?? null;
}

describe("profile form rules", () => {
  test.each<[keyof SppgFormValues, string, string | null]>([
    ["name", "", "Minimal 3 karakter"],
    ["name", "AB", "Minimal 3 karakter"],
    ["name", "ABC", null],
    ["code", "", "Kode BGN wajib"],
    ["code", "AB", "Kode BGN wajib"],
    ["code", "S-1", null],
    ["address", "Jl. ", "Invalid input"],
    ["address", "Jl. A", null],
    ["city", "K", "Invalid input"],
    ["province", "", "Invalid input"],
    ["capacity", "", "Minimal 1 porsi"],
    ["capacity", "0", "Minimal 1 porsi"],
    ["capacity", "-4", "Minimal 1 porsi"],
    ["capacity", "12.5", "Invalid input"],
    ["capacity", "0.5", "Invalid input"],
    ["capacity", "abc", "Invalid input"],
    ["capacity", "1", null],
    ["capacity", "2500", null],
    ["kepalaName", "AB", "Invalid input"],
    ["kepalaEmail", "", null],
    ["kepalaEmail", "kepala@", "Invalid input"],
    ["kepalaEmail", "kepala@sppg.id", null],
    ["operatingHoursStart", "", null],
    ["operatingHoursStart", "05:30", null],
    ["operatingHoursEnd", "25:00", "Invalid input"],
    ["postalCode", "", null],
  ])("%s = %j → %s", (field, value, message) => {
    expect(messageOf(valid({ [field]: value } as Partial<SppgFormValues>), field)).toBe(message);
  });
});

describe("profile record", () => {
  it("starts a new profile with the start values", () => {
    expect(sppgFormDefaults(undefined)).toMatchObject({
      name: "",
      capacity: "1000",
      operatingHoursStart: "05:30",
      operatingHoursEnd: "14:00",
    });
  });

  it("creates the one profile row under the fixed id, texts as typed and empty ones null", () => {
    const record = buildSppgRecord(valid({ name: " SPPG Baru ", village: "", notes: "x " }), undefined, NOW);
    expect(record).toMatchObject({
      id: SPPG_SINGLETON_ID,
      name: " SPPG Baru ",
      village: null,
      district: null,
      notes: "x ",
      capacity: 1000,
      latitude: null,
      longitude: null,
      logoUrl: null,
      fiscalYearStart: null,
      timezone: "Asia/Jakarta",
      isActive: true,
      createdAt: NOW,
      updatedAt: NOW,
    });
  });

  it("an edit keeps its own id and what the form does not show, and is active again", () => {
    const stored = profile();
    const record = buildSppgRecord({ ...sppgFormDefaults(stored), operatingHoursEnd: "" }, stored, NOW);
    expect(record).toMatchObject({
      id: "sppg-lama",
      latitude: 3.2561,
      longitude: 97.1841,
      logoUrl: "photos/logo.png",
      fiscalYearStart: "04-01",
      timezone: "Asia/Makassar",
      createdAt: CREATED,
      updatedAt: NOW,
      isActive: true,
      operatingHoursEnd: null,
      capacity: 2500,
    });
  });

  it("opens a stored profile with absent values as empty fields", () => {
    expect(sppgFormDefaults(profile({ operatingHoursStart: null }))).toMatchObject({
      district: "",
      operatingHoursStart: "",
      capacity: "2500",
    });
  });
});
