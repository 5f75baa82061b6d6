import {
  bulkUpsertIngredients,
  ingredientKeys,
  listIngredients,
  NO_NUTRIENTS,
  type NewIngredient,
} from "@/entities/ingredient";
import { bulkUpsertStocks, stockKeys, type NewIngredientStock } from "@/entities/ingredient-stock";
import { bulkUpsertRecipes, recipeKeys, type NewRecipe } from "@/entities/recipe";
import { bulkUpsertSchools, sekolahKeys, type NewSchool } from "@/entities/sekolah";
import { bulkUpsertSuppliers, listSuppliers, supplierKeys, type NewSupplier } from "@/entities/supplier";
import { column, importId, type BulkImportConfig } from "./model";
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
  parseText,
  parseUnit,
  parseYaTidak,
} from "./parsers";

export const SCHOOL_IMPORT_CONFIG: BulkImportConfig<NewSchool> = {
  entityLabel: "Sekolah",
  entityLabelPlural: "sekolah",
  queryKey: sekolahKeys.all,
  notes: (
    <>
      <strong>Tips:</strong> nama kolom di baris pertama harus persis seperti template (huruf kecil). NPSN dan Catatan
      boleh kosong; sisanya wajib. Jenjang: TK, SD, SMP, SMA, SMK, PESANTREN, atau INKLUSI.
    </>
  ),
  columns: [
    column<NewSchool, string>({
      key: "nama",
      label: "Nama Sekolah",
      required: true,
      sample: "SDN Contoh 05",
      parse: parseText,
      apply: (r, v) => (r.name = v),
    }),
    column<NewSchool, string>({
      key: "npsn",
      label: "NPSN",
      sample: "10203045",
      parse: parseText,
      apply: (r, v) => (r.npsn = v),
    }),
    column<NewSchool, NewSchool["level"]>({
      key: "jenjang",
      label: "Jenjang",
      required: true,
      sample: "SD",
      parse: parseLevel,
      apply: (r, v) => (r.level = v),
    }),
    column<NewSchool, string>({
      key: "alamat",
      label: "Alamat",
      required: true,
      sample: "Jl. Merdeka No. 12",
      parse: parseText,
      apply: (r, v) => (r.address = v),
    }),
    column<NewSchool, number>({
      key: "jumlah_siswa",
      label: "Jumlah Siswa",
      required: true,
      sample: "320",
      parse: parsePositiveInt("Jumlah siswa"),
      apply: (r, v) => (r.studentCount = v),
    }),
    column<NewSchool, string>({
      key: "nama_kontak",
      label: "Nama Kontak",
      required: true,
      sample: "Siti Aminah (Kepala Sekolah)",
      parse: parseText,
      apply: (r, v) => (r.contactPersonName = v),
    }),
    column<NewSchool, string>({
      key: "telepon",
      label: "Telepon",
      required: true,
      sample: "0812-3456-7890",
      parse: parseText,
      apply: (r, v) => (r.contactPhone = v),
    }),
    column<NewSchool, string>({
      key: "catatan",
      label: "Catatan",
      sample: "",
      parse: parseText,
      apply: (r, v) => (r.specialNotes = v),
    }),
  ],
  templateRows: [
    [
      "SDN Contoh 05",
      "10203045",
      "SD",
      "Jl. Merdeka No. 12",
      "320",
      "Siti Aminah (Kepala Sekolah)",
      "0812-3456-7890",
      "3 siswa alergi kacang tanah",
    ],
    [
      "SMPN Contoh 2",
      "",
      "SMP",
      "Jl. Pendidikan No. 4",
      "480",
      "Bambang Wijaya (Wakil Kepala Sekolah)",
      "0813-2222-3333",
      "",
    ],
  ],
  buildBase: () => {
    const now = new Date();
    return {
      id: importId("S-"),
      name: "",
      npsn: null,
      level: "SD",
      address: "",
      village: null,
      district: null,
      city: null,
      province: null,
      postalCode: null,
      latitude: null,
      longitude: null,
      distanceFromSppg: null,
      estimatedDeliveryMinutes: null,
      studentCount: 0,
      contactPersonName: "",
      contactPersonRole: null,
      contactPhone: "",
      contactEmail: null,
      isPesantren: false,
      isInklusi: false,
      specialNotes: null,
      receivingScheduleStart: null,
      receivingScheduleEnd: null,
      status: "AKTIF",
      partnershipStartDate: null,
      partnershipEndDate: null,
      createdAt: now,
      updatedAt: now,
    };
  },
  onSubmit: async (records) => {
    await bulkUpsertSchools(records);
    return { imported: records.length };
  },
};

export const SUPPLIER_IMPORT_CONFIG: BulkImportConfig<NewSupplier> = {
  entityLabel: "Supplier",
  entityLabelPlural: "supplier",
  queryKey: supplierKeys.all,
  notes: (
    <>
      <strong>Tips:</strong> Tipe diisi PETANI, PETERNAK, NELAYAN, UMKM, DISTRIBUTOR, atau PASAR_TRADISIONAL. Kolom
      &quot;UMKM Lokal?&quot; diisi ya atau tidak — supplier yang tercatat UMKM Lokal masuk ke perhitungan rasio Juknis
      ≥75%.
    </>
  ),
  columns: [
    column<NewSupplier, string>({
      key: "nama",
      label: "Nama Supplier",
      required: true,
      sample: "Tani Makmur Sejahtera",
      parse: parseText,
      apply: (r, v) => (r.name = v),
    }),
    column<NewSupplier, NewSupplier["type"]>({
      key: "tipe",
      label: "Tipe",
      required: true,
      sample: "UMKM",
      parse: parseSupplierType,
      apply: (r, v) => (r.type = v),
    }),
    column<NewSupplier, boolean>({
      key: "umkm_lokal",
      label: "UMKM Lokal?",
      required: true,
      sample: "ya",
      parse: parseYaTidak,
      apply: (r, v) => (r.isLocalUMKM = v),
    }),
    column<NewSupplier, string>({
      key: "nama_kontak",
      label: "Nama Kontak",
      required: true,
      sample: "Pak Slamet",
      parse: parseText,
      apply: (r, v) => (r.contactPersonName = v),
    }),
    column<NewSupplier, string>({
      key: "telepon",
      label: "Telepon",
      required: true,
      sample: "0812-1111-2222",
      parse: parseText,
      apply: (r, v) => (r.contactPhone = v),
    }),
    column<NewSupplier, string>({
      key: "alamat",
      label: "Alamat",
      required: true,
      sample: "Jl. Pasar Baru No. 3",
      parse: parseText,
      apply: (r, v) => (r.address = v),
    }),
    column<NewSupplier, string | null>({
      key: "kategori_produk",
      label: "Kategori Produk",
      sample: "sayur,bumbu",
      parse: parseProductCategoryList,
      apply: (r, v) => (r.productCategories = v),
    }),
    column<NewSupplier, string>({
      key: "termin_pembayaran",
      label: "Termin Pembayaran",
      sample: "COD",
      parse: parseText,
      apply: (r, v) => (r.paymentTerms = v),
    }),
  ],
  templateRows: [
    [
      "Tani Makmur Sejahtera",
      "UMKM",
      "ya",
      "Pak Slamet",
      "0812-1111-2222",
      "Jl. Pasar Baru No. 3",
      "sayur,bumbu",
      "TOP 7 hari",
    ],
    [
      "CV Sumber Pangan Nusantara",
      "DISTRIBUTOR",
      "tidak",
      "Ibu Lestari",
      "0813-4444-5555",
      "Jl. Industri No. 8",
      "beras,minyak,gula",
      "COD",
    ],
  ],
  buildBase: () => {
    const now = new Date();
    return {
      id: importId("SUP-"),
      name: "",
      type: "UMKM",
      isLocalUMKM: false,
      contactPersonName: "",
      contactPhone: "",
      contactEmail: null,
      whatsappNumber: null,
      address: "",
      city: null,
      province: null,
      latitude: null,
      longitude: null,
      distanceFromSppg: null,
      bankAccountNumber: null,
      bankName: null,
      taxNumber: null,
      productCategories: null,
      averageLeadTimeDays: null,
      paymentTerms: null,
      preferredPaymentMethod: null,
      rating: 5.0,
      totalOrders: 0,
      totalSpend: 0,
      qcFailCount: 0,
      status: "ACTIVE",
      notes: null,
      createdAt: now,
      updatedAt: now,
    };
  },
  onSubmit: async (records) => {
    await bulkUpsertSuppliers(records);
    return { imported: records.length };
  },
};

const float = (
  key: string,
  label: string,
  name: string,
  sample: string,
  apply: (r: NewIngredient, v: number) => void,
) => column<NewIngredient, number>({ key, label, sample, parse: parseFloatRequired(name), apply });

export const INGREDIENT_IMPORT_CONFIG: BulkImportConfig<NewIngredient> = {
  entityLabel: "Bahan",
  entityLabelPlural: "bahan",
  queryKey: ingredientKeys.all,
  notes: (
    <>
      <strong>Tips:</strong> Kategori: KARBOHIDRAT, PROTEIN_HEWANI, PROTEIN_NABATI, SAYURAN, BUAH, SUSU, BUMBU, MINYAK,
      LAINNYA. Unit: g/kg/ml/l/pcs/butir/ sendok/ikat/lembar. Penyimpanan: DRY/CHILLER/FREEZER/ROOM_TEMP. Nilai gizi
      mengacu TKPI. Desimal pakai titik atau koma (&quot;1.5&quot; dan &quot;1,5&quot; sama-sama valid).
    </>
  ),
  columns: [
    column<NewIngredient, string>({
      key: "nama",
      label: "Nama Bahan",
      required: true,
      sample: "Beras Putih",
      parse: parseText,
      apply: (r, v) => (r.name = v),
    }),
    column<NewIngredient, NewIngredient["category"]>({
      key: "kategori",
      label: "Kategori",
      required: true,
      sample: "KARBOHIDRAT",
      parse: parseIngredientCategory,
      apply: (r, v) => (r.category = v),
    }),
    column<NewIngredient, NewIngredient["unit"]>({
      key: "unit",
      label: "Unit",
      required: true,
      sample: "kg",
      parse: parseUnit,
      apply: (r, v) => (r.unit = v),
    }),
    column<NewIngredient, NewIngredient["storageType"]>({
      key: "penyimpanan",
      label: "Penyimpanan",
      required: true,
      sample: "DRY",
      parse: parseStorageType,
      apply: (r, v) => (r.storageType = v),
    }),
    float("gram_per_unit", "Gram per Unit", "Gram per unit", "1000", (r, v) => (r.baseUnitInGrams = v)),
    float("harga_per_unit", "Harga per Unit (Rp)", "Harga per unit", "15000", (r, v) => (r.averagePricePerUnit = v)),
    float("kalori_per_100g", "Kalori/100g", "Kalori per 100g", "360", (r, v) => (r.caloriesPer100g = v)),
    float("protein_per_100g", "Protein/100g (g)", "Protein per 100g", "7", (r, v) => (r.proteinPer100g = v)),
    float("lemak_per_100g", "Lemak/100g (g)", "Lemak per 100g", "0.5", (r, v) => (r.fatPer100g = v)),
    float("karbo_per_100g", "Karbo/100g (g)", "Karbo per 100g", "78", (r, v) => (r.carbsPer100g = v)),
  ],
  templateRows: [
    ["Beras Putih", "KARBOHIDRAT", "kg", "DRY", "1000", "15000", "360", "7", "0.5", "78"],
    ["Daging Ayam", "PROTEIN_HEWANI", "kg", "CHILLER", "1000", "38000", "215", "18", "13", "0"],
    ["Bayam", "SAYURAN", "ikat", "CHILLER", "200", "5000", "36", "3.5", "0.5", "6.5"],
  ],
  buildBase: () => {
    const now = new Date();
    return {
      id: importId("ING-"),
      name: "",
      alternativeNames: null,
      category: "LAINNYA",
      subCategory: null,
      unit: "g",
      baseUnitInGrams: null,
      shelfLifeDays: null,
      storageType: "DRY",
      storageTemperatureMin: null,
      storageTemperatureMax: null,
      isHalal: true,
      allergens: null,
      imageUrl: null,
      ...NO_NUTRIENTS,
      averagePricePerUnit: 0,
      lastPurchasePrice: null,
      minStockLevel: null,
      reorderQuantity: null,
      isActive: true,
      createdAt: now,
      updatedAt: now,
    };
  },
  onSubmit: async (records) => {
    await bulkUpsertIngredients(records);
    return { imported: records.length };
  },
};

const minutes = (key: string, label: string, name: string, sample: string, apply: (r: NewRecipe, v: number) => void) =>
  column<NewRecipe, number>({ key, label, sample, parse: parsePositiveInt(name), apply });

export const RECIPE_IMPORT_CONFIG: BulkImportConfig<NewRecipe> = {
  entityLabel: "Resep",
  entityLabelPlural: "resep",
  queryKey: recipeKeys.all,
  notes: (
    <>
      <strong>Tips:</strong> ini import metadata saja — kalori/protein/biaya per porsi dihitung di Recipe Builder
      setelah Anda tambah bahan baku ke resep. Setelah impor, buka tiap resep di Bank Resep → tambah bahan via picker
      TKPI.
    </>
  ),
  columns: [
    column<NewRecipe, string>({
      key: "nama",
      label: "Nama Resep",
      required: true,
      sample: "Nasi Ayam Goreng + Sayur Bayam",
      parse: parseText,
      apply: (r, v) => (r.name = v),
    }),
    column<NewRecipe, NewRecipe["category"]>({
      key: "kategori",
      label: "Kategori",
      required: true,
      sample: "MAKANAN_UTAMA",
      parse: parseRecipeCategory,
      apply: (r, v) => (r.category = v),
    }),
    column<NewRecipe, NonNullable<NewRecipe["targetAgeGroup"]>>({
      key: "kelompok_usia",
      label: "Kelompok Usia",
      required: true,
      sample: "SD",
      parse: parseAgeGroup,
      apply: (r, v) => (r.targetAgeGroup = v),
    }),
    column<NewRecipe, number>({
      key: "porsi_dasar",
      label: "Porsi Dasar",
      required: true,
      sample: "20",
      parse: parsePositiveInt("Porsi dasar"),
      apply: (r, v) => (r.baseServingSize = v),
    }),
    minutes("prep_menit", "Prep (menit)", "Prep", "15", (r, v) => (r.prepTimeMinutes = v)),
    minutes("cook_menit", "Cook (menit)", "Cook", "30", (r, v) => (r.cookTimeMinutes = v)),
    column<NewRecipe, NonNullable<NewRecipe["difficulty"]>>({
      key: "tingkat",
      label: "Tingkat",
      sample: "EASY",
      parse: parseDifficulty,
      apply: (r, v) => (r.difficulty = v),
    }),
    column<NewRecipe, string>({
      key: "cuisine",
      label: "Cuisine",
      sample: "Indonesia",
      parse: parseText,
      apply: (r, v) => (r.cuisine = v),
    }),
    column<NewRecipe, string>({
      key: "deskripsi",
      label: "Deskripsi",
      sample: "Menu utama harian SD",
      parse: parseText,
      apply: (r, v) => (r.description = v),
    }),
  ],
  templateRows: [
    [
      "Nasi Ayam Goreng + Sayur Bayam",
      "MAKANAN_UTAMA",
      "SD",
      "20",
      "15",
      "30",
      "EASY",
      "Indonesia",
      "Menu utama harian SD",
    ],
    [
      "Bubur Ayam Spesial",
      "MAKANAN_UTAMA",
      "BALITA",
      "15",
      "10",
      "45",
      "MEDIUM",
      "Indonesia",
      "Untuk Balita 4-6 tahun",
    ],
  ],
  buildBase: () => {
    const now = new Date();
    return {
      id: importId("R-"),
      name: "",
      description: null,
      category: "MAKANAN_UTAMA",
      cuisine: "Indonesia",
      imageUrl: null,
      baseServingSize: 20,
      prepTimeMinutes: null,
      cookTimeMinutes: null,
      totalTimeMinutes: null,
      difficulty: "EASY",
      steps: null,
      tags: null,
      caloriesPerPortion: null,
      proteinPerPortion: null,
      fatPerPortion: null,
      carbsPerPortion: null,
      fiberPerPortion: null,
      ironPerPortion: null,
      calciumPerPortion: null,
      vitAPerPortion: null,
      vitCPerPortion: null,
      costPerPortion: null,
      meetsAKG: null,
      akgPercentage: null,
      targetAgeGroup: "SD",
      version: 1,
      parentRecipeId: null,
      createdBy: null,
      isActive: true,
      isFavorite: false,
      timesUsed: 0,
      averageRating: null,
      createdAt: now,
      updatedAt: now,
    };
  },
  onSubmit: async (records) => {
    await bulkUpsertRecipes(records);
    return { imported: records.length };
  },
};

/** A stock lot with the names still to resolve to ids. */
export type RawStock = NewIngredientStock & {
  _ingredientName: string;
  _supplierName: string | null;
};

export const unknownIngredientMessage = (name: string) =>
  `Bahan "${name}" tidak ditemukan di Katalog Bahan. Tambah dulu via Katalog → Impor Bahan, atau buat manual.`;

/** Resolves the names of every row first: one unknown ingredient stops the import before any write. */
export async function resolveStocks(records: readonly RawStock[]): Promise<NewIngredientStock[]> {
  const [ingredients, suppliers] = await Promise.all([listIngredients(), listSuppliers()]);
  // Later entries win on a shared lower-cased name, in each list's own order.
  const ingredientByName = new Map(ingredients.map((i) => [i.name.toLowerCase(), i.id]));
  const supplierByName = new Map(suppliers.map((s) => [s.name.toLowerCase(), s.id]));
  return records.map(({ _ingredientName, _supplierName, ...lot }) => {
    const ingredientId = ingredientByName.get(_ingredientName.toLowerCase());
    if (ingredientId === undefined) throw new Error(unknownIngredientMessage(_ingredientName));
    const supplierId = _supplierName ? (supplierByName.get(_supplierName.toLowerCase()) ?? null) : null;
    return {
      ...lot,
      ingredientId,
      supplierId,
      totalCost: lot.initialQuantity * lot.pricePerUnit,
    };
  });
}

export const STOCK_IMPORT_CONFIG: BulkImportConfig<RawStock> = {
  entityLabel: "Stok Bahan",
  entityLabelPlural: "stok",
  queryKey: stockKeys.all,
  notes: (
    <>
      <strong>Penting:</strong> Nama Bahan harus persis sama dengan entry di Katalog Bahan (case-insensitive). Supplier
      opsional — kalau diisi &amp; belum ada di list, baris di-skip. Status default <code>AVAILABLE</code>. Total biaya
      dihitung otomatis (jumlah × harga per unit).
    </>
  ),
  columns: [
    column<RawStock, string>({
      key: "bahan",
      label: "Nama Bahan (dari Katalog)",
      required: true,
      sample: "Daging Ayam Paha",
      parse: parseText,
      apply: (r, v) => (r._ingredientName = v),
    }),
    column<RawStock, string>({
      key: "nomor_batch",
      label: "Nomor Batch",
      required: true,
      sample: "ING-20260512-001",
      parse: parseText,
      apply: (r, v) => (r.batchNumber = v),
    }),
    column<RawStock, string>({
      key: "supplier",
      label: "Nama Supplier",
      sample: "Peternakan Ayam Sehat",
      parse: parseText,
      apply: (r, v) => (r._supplierName = v),
    }),
    column<RawStock, Date>({
      key: "tanggal_terima",
      label: "Tanggal Terima",
      required: true,
      sample: "2026-05-12",
      parse: parseDateISO("Tanggal terima"),
      apply: (r, v) => (r.receivedAt = v),
    }),
    column<RawStock, Date>({
      key: "tanggal_expired",
      label: "Tanggal Expired",
      required: true,
      sample: "2026-05-15",
      parse: parseDateISO("Tanggal expired"),
      apply: (r, v) => (r.expiryAt = v),
    }),
    column<RawStock, number>({
      key: "jumlah",
      label: "Jumlah",
      required: true,
      sample: "12.5",
      parse: parsePositiveNumber("Jumlah"),
      apply: (r, v) => {
        r.initialQuantity = v;
        r.remainingQuantity = v;
      },
    }),
    column<RawStock, string>({
      key: "unit",
      label: "Unit",
      required: true,
      sample: "kg",
      parse: parseText,
      apply: (r, v) => (r.unit = v),
    }),
    column<RawStock, number>({
      key: "harga_per_unit",
      label: "Harga per Unit (Rp)",
      required: true,
      sample: "35000",
      parse: parsePositiveNumber("Harga per unit"),
      apply: (r, v) => (r.pricePerUnit = v),
    }),
    column<RawStock, NonNullable<RawStock["paymentMethod"]>>({
      key: "metode_pembayaran",
      label: "Metode Pembayaran",
      sample: "TRANSFER",
      parse: parsePaymentMethod,
      apply: (r, v) => (r.paymentMethod = v),
    }),
    column<RawStock, boolean>({
      key: "qc_lulus",
      label: "QC Lulus (ya/tidak)",
      required: true,
      sample: "ya",
      parse: parseBoolean,
      apply: (r, v) => (r.qualityCheckPassed = v),
    }),
    column<RawStock, string>({
      key: "lokasi_simpan",
      label: "Lokasi Penyimpanan",
      sample: "Freezer A2",
      parse: parseText,
      apply: (r, v) => (r.storageLocation = v),
    }),
    column<RawStock, string>({
      key: "penerima",
      label: "Diterima oleh",
      sample: "Rina Marlina",
      parse: parseText,
      apply: (r, v) => (r.receivedBy = v),
    }),
  ],
  templateRows: [
    [
      "Daging Ayam Paha",
      "ING-20260512-001",
      "Peternakan Ayam Sehat",
      "2026-05-12",
      "2026-05-15",
      "12.5",
      "kg",
      "35000",
      "TRANSFER",
      "ya",
      "Freezer A2",
      "Rina Marlina",
    ],
    [
      "Bayam Segar",
      "ING-20260512-002",
      "Kebun Sayur Makmur",
      "2026-05-12",
      "2026-05-14",
      "8",
      "ikat",
      "5000",
      "CASH",
      "ya",
      "Chiller B1",
      "Agus Prasetyo",
    ],
  ],
  buildBase: () => {
    const now = new Date();
    return {
      id: importId("S-"),
      ingredientId: "",
      supplierId: null,
      batchNumber: "",
      purchaseOrderId: null,
      receivedAt: now,
      expiryAt: now,
      initialQuantity: 0,
      remainingQuantity: 0,
      unit: "",
      pricePerUnit: 0,
      totalCost: 0,
      paymentMethod: null,
      paymentReference: null,
      qualityCheckPassed: false,
      qcNotes: null,
      storageLocation: null,
      receivedBy: null,
      status: "AVAILABLE",
      disposedAt: null,
      disposalReason: null,
      createdAt: now,
      updatedAt: now,
      _ingredientName: "",
      _supplierName: null,
    };
  },
  onSubmit: async (records) => {
    const lots = await resolveStocks(records);
    await bulkUpsertStocks(lots);
    return { imported: lots.length };
  },
};

export const IMPORT_CONFIGS = [
  SCHOOL_IMPORT_CONFIG,
  SUPPLIER_IMPORT_CONFIG,
  INGREDIENT_IMPORT_CONFIG,
  RECIPE_IMPORT_CONFIG,
  STOCK_IMPORT_CONFIG,
] as const;
