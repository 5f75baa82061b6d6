import { describe, expect, it } from "vitest";
import type { Supplier } from "@/entities/supplier";
import { supplierFixture } from "@/test-support/master-record-fixtures";
import {
  buildSupplierRecord,
  newSupplierValues,
  productsJson,
  supplierFormSchema,
  takenSupplierIdMessage,
  valuesFromSupplier,
  type SupplierFormValues,
} from "./model";

const created = new Date(2025, 0, 2);
const now = new Date(2026, 4, 8, 12);
const stored: Supplier = {
  ...supplierFixture("SUP-001", {
    province: "Sumatera Utara",
    latitude: 3.1,
    longitude: 97.2,
    bankAccountNumber: "123",
    bankName: "BSI",
    taxNumber: "NPWP-1",
    averageLeadTimeDays: 2,
    productCategories: '["bayam","kangkung"]',
    preferredPaymentMethod: "CASH",
  }),
  rating: 4.3,
  totalOrders: 40,
  totalSpend: 12_000_000,
  qcFailCount: 2,
  status: "ACTIVE",
  createdAt: created,
  updatedAt: created,
};

const filled = (patch: Partial<SupplierFormValues> = {}): SupplierFormValues => ({
  ...newSupplierValues(),
  id: "SUP-100",
  name: "UD Sayur",
  contactPersonName: "Pak Budi",
  contactPhone: "0852-1111-2222",
  address: "Jl. Pasar 1",
  ...patch,
});

describe("supplier form rules", () => {
  it.each([
    [{ id: "" }, "id", "Invalid input"],
    [{ name: "UD" }, "name", "Nama minimal 3 karakter"],
    [{ contactPersonName: "Bu" }, "contactPersonName", "Invalid input"],
    [{ contactPhone: "0852" }, "contactPhone", "Invalid input"],
    [{ contactEmail: "a@b" }, "contactEmail", "Invalid input"],
    [{ address: "Jl." }, "address", "Invalid input"],
    [{ distanceFromSppg: "-0.5" }, "distanceFromSppg", "Invalid input"],
  ])("%j", (patch, path, message) => {
    const r = supplierFormSchema.safeParse(filled(patch));
    expect(r.success).toBe(false);
    if (!r.success) expect([r.error.issues[0].path.join("."), r.error.issues[0].message]).toEqual([path, message]);
  });

  it("counts the minimum lengths on the text as typed, blanks included, and stores it so", () => {
    const typed = { name: "UD ", contactPersonName: "Bu ", contactPhone: "0852    ", address: " Jl. " };
    expect(supplierFormSchema.safeParse(filled(typed)).success).toBe(true);
    expect(buildSupplierRecord(filled(typed), undefined, now)).toMatchObject(typed);
    expect(supplierFormSchema.safeParse(filled({ id: "  " })).success).toBe(false);
  });

  it("starts a new form as UMKM, local, COD and transfer in the demo city", () => {
    expect(newSupplierValues()).toMatchObject({
      status: "ACTIVE",
      type: "UMKM",
      isLocalUMKM: "true",
      paymentTerms: "COD",
      preferredPaymentMethod: "TRANSFER",
      city: "Kabupaten Aceh Selatan",
    });
  });
});

describe("supplier record", () => {
  it.each([
    [" Bayam ,, kangkung , ", '["Bayam","kangkung"]'],
    ["wortel", '["wortel"]'],
    ["", null],
    [" , ,", null],
  ])("products %j → %s", (text, json) => expect(productsJson(text)).toBe(json));

  it("a new supplier: rating 5.0, counters 0, hidden fields null, the demo province", () => {
    const r = buildSupplierRecord(
      filled({ distanceFromSppg: "", whatsappNumber: "", paymentTerms: "", preferredPaymentMethod: "" }),
      undefined,
      now,
    );
    expect(r).toMatchObject({
      rating: 5,
      totalOrders: 0,
      totalSpend: 0,
      qcFailCount: 0,
      latitude: null,
      longitude: null,
      bankAccountNumber: null,
      bankName: null,
      taxNumber: null,
      averageLeadTimeDays: null,
      province: "Aceh",
      distanceFromSppg: null,
      whatsappNumber: null,
      paymentTerms: null,
      preferredPaymentMethod: null,
      productCategories: null,
      isLocalUMKM: true,
      createdAt: now,
      updatedAt: now,
    });
  });

  it("an edit keeps the rating, counters and every hidden field", () => {
    const values = valuesFromSupplier(stored);
    expect(values.productCategories).toBe("bayam, kangkung");
    const r = buildSupplierRecord({ ...values, isLocalUMKM: "false", distanceFromSppg: "4.5" }, stored, now);
    expect(r).toMatchObject({
      rating: 4.3,
      totalOrders: 40,
      totalSpend: 12_000_000,
      qcFailCount: 2,
      latitude: 3.1,
      longitude: 97.2,
      bankAccountNumber: "123",
      bankName: "BSI",
      taxNumber: "NPWP-1",
      averageLeadTimeDays: 2,
      province: "Sumatera Utara",
      productCategories: '["bayam","kangkung"]',
      preferredPaymentMethod: "CASH",
      isLocalUMKM: false,
      distanceFromSppg: 4.5,
      createdAt: created,
      updatedAt: now,
    });
  });

  it("refuses a taken id naming the supplier that has it", async () => {
    const lookup = async (id: string) => (id === "SUP-001" ? { name: "Tani Hijau" } : null);
    expect(await takenSupplierIdMessage("SUP-001", lookup)).toBe(
      'ID "SUP-001" sudah dipakai oleh supplier "Tani Hijau". Pakai ID berbeda.',
    );
    expect(await takenSupplierIdMessage("SUP-999", lookup)).toBeNull();
  });
});
