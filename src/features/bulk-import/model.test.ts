import { afterEach, describe, expect, it, vi } from "vitest";
import { buildCsvTemplate } from "@/shared/lib/csv";
import { IMPORT_CONFIGS, INGREDIENT_IMPORT_CONFIG, SCHOOL_IMPORT_CONFIG, STOCK_IMPORT_CONFIG } from "./configs";
import { importId, templateContent, templateFileName, validateCsv } from "./model";

const SCHOOL_HEADER = "nama,npsn,jenjang,alamat,jumlah_siswa,nama_kontak,telepon,catatan";

afterEach(() => vi.restoreAllMocks());

describe("validateCsv", () => {
  it("gives no result for an empty or blank text", () => {
    expect(validateCsv("", SCHOOL_IMPORT_CONFIG)).toBeNull();
    expect(validateCsv(" \r\n \n", SCHOOL_IMPORT_CONFIG)).toBeNull();
  });

  it("accepts shuffled mixed-case headers and ignores unknown columns", () => {
    const text = "Telepon,EXTRA,Jumlah_Siswa,NAMA,jenjang,Alamat,nama_kontak\n0812,zz,300,SD Satu,smp,Jl. A,Bu Ani\n";
    const v = validateCsv(text, SCHOOL_IMPORT_CONFIG)!;
    expect(v.missingHeaders).toEqual([]);
    expect(v.invalid).toEqual([]);
    expect(v.valid[0].value).toMatchObject({
      name: "SD Satu",
      level: "SMP",
      studentCount: 300,
      contactPhone: "0812",
      npsn: null,
      specialNotes: null,
      isPesantren: false,
      status: "AKTIF",
    });
  });

  it("lists missing required headers in column order and flags every row", () => {
    const v = validateCsv("nama,npsn,alamat\nSD Satu,1,Jl. A\n", SCHOOL_IMPORT_CONFIG)!;
    expect(v.missingHeaders).toEqual(["jenjang", "jumlah_siswa", "nama_kontak", "telepon"]);
    expect(v.invalid[0].errors).toEqual([
      'Kolom "Jenjang" wajib diisi',
      'Kolom "Jumlah Siswa" wajib diisi',
      'Kolom "Nama Kontak" wajib diisi',
      'Kolom "Telepon" wajib diisi',
    ]);
  });

  it("collects every error of a row with the column label, keeps line numbers of the file", () => {
    const text = [
      SCHOOL_HEADER,
      "SD A,,SD,Jl. A,1.200,Bu A,0812,",
      "",
      ",,SMU,Jl. B,-5,Bu B,0813,",
      "SD C,,sd,Jl. C,250,Bu C,0814,alergi",
    ].join("\r\n");
    const v = validateCsv(text, SCHOOL_IMPORT_CONFIG)!;
    expect(v.rowCount).toBe(3);
    expect(v.valid.map((r) => [r.lineNumber, (r.value as { studentCount: number }).studentCount])).toEqual([
      [2, 1],
      [5, 250],
    ]);
    expect(v.invalid).toHaveLength(1);
    expect(v.invalid[0]).toMatchObject({
      lineNumber: 4,
      value: null,
      errors: [
        'Kolom "Nama Sekolah" wajib diisi',
        "Jenjang: Jenjang harus salah satu dari: TK, SD, SMP, SMA, SMK, PESANTREN, INKLUSI",
        "Jumlah Siswa: Jumlah siswa harus angka ≥ 0",
      ],
    });
  });

  it("reads 15.000 as 15 for an ingredient price but 35000 for a lot price", () => {
    const ing = validateCsv(
      "nama,kategori,unit,penyimpanan,harga_per_unit\nGula,lainnya,kg,dry,15.000\n",
      INGREDIENT_IMPORT_CONFIG,
    )!;
    expect(ing.valid[0].value).toMatchObject({ averagePricePerUnit: 15, baseUnitInGrams: null });
    const header = "bahan,nomor_batch,tanggal_terima,tanggal_expired,jumlah,unit,harga_per_unit,qc_lulus";
    const stock = validateCsv(
      `${header}\nGula,L1,5/3/2026,2026-03-09,2,kg,35.000,lulus\nGula,L2,2026/03/05,31/02/2026,2,kg,"1,5",ya\n`,
      STOCK_IMPORT_CONFIG,
    )!;
    expect(stock.valid[0].value).toMatchObject({
      _ingredientName: "Gula",
      _supplierName: null,
      pricePerUnit: 35000,
      initialQuantity: 2,
      remainingQuantity: 2,
      qualityCheckPassed: true,
      status: "AVAILABLE",
      receivedAt: new Date(2026, 2, 5),
    });
    expect(stock.invalid[0].errors).toEqual([
      "Tanggal Terima: Tanggal terima format harus YYYY-MM-DD atau DD/MM/YYYY",
      "Tanggal Expired: Tanggal expired tanggal tidak valid",
      "Harga per Unit (Rp): Harga per unit harus angka ≥ 0",
    ]);
  });

  it("draws a new id when a row's id repeats one drawn earlier in the same file", () => {
    vi.spyOn(Date, "now").mockReturnValue(1_700_000_000_000);
    // Every random draw comes twice: without the check each second row would share an id.
    let n = 0;
    vi.spyOn(Math, "random").mockImplementation(() => (Math.floor(n++ / 2) + 1) / 50_000);
    const rows = Array.from({ length: 400 }, (_, i) => `SD ${i},,SD,Jl. ${i},10,Bu,0812,`);
    const v = validateCsv([SCHOOL_HEADER, ...rows].join("\n"), SCHOOL_IMPORT_CONFIG)!;
    const ids = v.valid.map((r) => (r.value as { id: string }).id);
    expect(ids).toHaveLength(400);
    expect(new Set(ids).size).toBe(400);
  });
});

describe("templates", () => {
  it("names the files after the entity label", () => {
    expect(IMPORT_CONFIGS.map((c) => templateFileName(c.entityLabel))).toEqual([
      "template-sekolah.csv",
      "template-supplier.csv",
      "template-bahan.csv",
      "template-resep.csv",
      "template-stok-bahan.csv",
    ]);
  });

  it.each(IMPORT_CONFIGS.map((c) => [c.entityLabel, c] as const))(
    "the %s template reads back without errors",
    (_label, config) => {
      const { headers, rows } = templateContent(config as never);
      const v = validateCsv(buildCsvTemplate(headers, rows), config as never)!;
      expect(v.missingHeaders).toEqual([]);
      expect(v.invalid.map((r) => r.errors)).toEqual([]);
      expect(v.valid).toHaveLength(config.templateRows.length);
    },
  );

  it("writes the supplier's product categories between quotes", () => {
    const { headers, rows } = templateContent(IMPORT_CONFIGS[1] as never);
    expect(buildCsvTemplate(headers, rows)).toContain(',"sayur,bumbu",TOP 7 hari\r\n');
  });
});

describe("importId", () => {
  it("is the prefix, the time in base 36 and three random characters, upper case", () => {
    vi.spyOn(Date, "now").mockReturnValue(1_700_000_000_000);
    vi.spyOn(Math, "random").mockReturnValue(0.123456);
    expect(importId("SUP-")).toBe(`SUP-${(1_700_000_000_000).toString(36).toUpperCase()}-4FZ`);
  });
});
