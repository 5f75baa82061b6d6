import { afterAll, describe, expect, it } from "vitest";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { buildDataSheets, metadataRows, NO_DATA, type ExcelExportInput } from "./model/sheets";
import { renderWorkbook } from "./writeWorkbook";
import {
  at,
  batch,
  distribution,
  incident,
  profile,
  qcLog,
  sample,
  stock,
  supplier,
  txn,
} from "@/features/pdf-export/test/fixtures";

const dir = mkdtempSync(path.join(tmpdir(), "sorvel-xlsx-"));
afterAll(() => rmSync(dir, { recursive: true, force: true }));
const READER = path.resolve(__dirname, "../../../e2e/lib/read_xlsx.py");
const NOW = at(2026, 5, 8, 12);

interface Book {
  sheets: { name: string; rows: unknown[][] }[];
  dateCells: number;
}
async function readBack(input: ExcelExportInput): Promise<[string, Book]> {
  const file = await renderWorkbook(input, NOW);
  const p = path.join(dir, file.fileName);
  writeFileSync(p, new Uint8Array(file.bytes));
  return [file.fileName, JSON.parse(execFileSync("/usr/bin/python3", [READER, p]).toString()) as Book];
}

const everything = (): ExcelExportInput => ({
  profile: profile(),
  stocks: [stock("1", 1500, supplier("S1", "Tani", true))],
  transactions: [txn("1")],
  distributions: [
    distribution(
      "1",
      { portionsSent: 100, packagingIntact: null, appearanceAcceptable: false, portionsReceived: null },
      "SD 1",
    ),
  ],
  batches: [batch("1", { scheduledStartAt: null }), batch("2")],
  qcLogs: [qcLog("1")],
  samples: [sample("1")],
  incidents: [incident("0", { affectedStudentCount: 0, reportedAt: at(2026, 5, 7, 10) }), incident("none")],
});

describe("cell mapping", () => {
  it("numbers stay numbers, unset tri-states and missing values are dashes", () => {
    const sheets = buildDataSheets(everything());
    const dist = sheets.find((s) => s.name === "Distribusi")!.rows;
    const col = (name: string) => dist[1][dist[0].indexOf(name)];
    expect([col("Porsi Dikirim"), col("Porsi Diterima"), col("Kemasan Utuh"), col("Tampilan OK")]).toEqual([
      100,
      "—",
      "—",
      "TIDAK",
    ]);
    const inc = sheets.find((s) => s.name === "Insiden")!.rows;
    const students = inc[0].indexOf("Siswa Terdampak");
    expect([inc[1][students], inc[2][students]]).toEqual([0, "—"]);
    expect(inc[1][inc[0].indexOf("Tanggal Lapor")]).toBe("07 Mei 2026");
  });

  it("a period keeps its records; undated batches always stay; kinds outside it get empty sheets", () => {
    const input = { ...everything(), periodStart: at(2027, 1, 1), periodEnd: at(2027, 1, 31) };
    const sheets = buildDataSheets(input);
    expect(sheets.map((s) => [s.name, s.rows.length])).toEqual([
      ["Stok", 0],
      ["Transaksi", 0],
      ["Distribusi", 0],
      ["Produksi", 2],
      ["QC Harian", 0],
      ["Bank Sampel", 0],
      ["Insiden", 0],
    ]);
    expect(Object.fromEntries(metadataRows(input, 7, NOW))).toMatchObject({
      "Period Start": "01 Jan 2027",
      "Period End": "31 Jan 2027",
      "Total Sheets": "7",
    });
  });

  it("without a profile the name and code are dashes", () => {
    expect(metadataRows({}, 0, NOW).slice(1, 3)).toEqual([
      ["SPPG", "—"],
      ["Kode BGN", "—"],
    ]);
  });
});

// Spawning the reader takes a while on a loaded machine.
describe("workbook read back with openpyxl", { timeout: 60000 }, () => {
  it("holds the sheets in order, the headers as specified, no date cells, numeric numbers", async () => {
    const [name, book] = await readBack(everything());
    expect(name).toBe("SORVEL-Export-SPPG-1101-024-20260508.xlsx");
    expect(book.sheets.map((s) => s.name)).toEqual([
      "Stok",
      "Transaksi",
      "Distribusi",
      "Produksi",
      "QC Harian",
      "Bank Sampel",
      "Insiden",
      "Metadata",
    ]);
    expect(book.dateCells).toBe(0);
    const sheet = (n: string) => book.sheets.find((s) => s.name === n)!.rows;
    expect(sheet("Stok")[0]).toEqual([
      "Lot Number",
      "Bahan",
      "Kategori",
      "Supplier",
      "UMKM Lokal",
      "Diterima",
      "Kadaluarsa",
      "Quantity Awal",
      "Sisa",
      "Satuan",
      "Harga/Unit",
      "Total Biaya",
      "Metode Bayar",
      "QC Lulus",
      "Lokasi Simpan",
      "Status",
    ]);
    expect(sheet("Transaksi")[0]).toEqual([
      "ID",
      "Tanggal",
      "Tipe",
      "Kategori",
      "Deskripsi",
      "Jumlah",
      "Metode Bayar",
      "Referensi",
      "Supplier ID",
      "Catatan",
    ]);
    expect(sheet("Produksi")[0]).toEqual([
      "No. Batch",
      "Status",
      "Recipe ID",
      "Porsi Direncanakan",
      "Porsi Aktual",
      "Suhu Inti Akhir",
      "Mulai Direncanakan",
      "Mulai Aktual",
      "Selesai Aktual",
      "Holding Mulai",
      "Holding Deadline",
      "Biaya/Porsi",
    ]);
    expect(sheet("QC Harian")[0]).toHaveLength(11);
    expect(sheet("Bank Sampel")[0]).toHaveLength(9);
    expect(sheet("Insiden")[0]).toHaveLength(17);
    expect(sheet("Distribusi")[0]).toHaveLength(15);
    expect(sheet("Stok")[1][11]).toBe(1500);
    expect(sheet("Transaksi")[1][5]).toBe(250000);
    const meta = sheet("Metadata");
    expect(meta.map((r) => r[0])).toEqual([
      "Generator",
      "SPPG",
      "Kode BGN",
      "Generated",
      "Period Start",
      "Period End",
      "Total Sheets",
    ]);
    expect(meta[6][1]).toBe("7");
    expect(meta[0][1]).toBe("SORVEL Dashboard");
  });

  it("only transactions: their sheet and Metadata, one sheet counted", async () => {
    const [name, book] = await readBack({ transactions: [txn("1")], stocks: [] });
    expect(name).toBe("SORVEL-Export-SPPG-20260508.xlsx");
    expect(book.sheets.map((s) => s.name)).toEqual(["Transaksi", "Metadata"]);
    expect(book.sheets[1].rows.at(-1)).toEqual(["Total Sheets", "1"]);
  });

  it("a period excluding everything gives empty sheets without header rows", async () => {
    const [, book] = await readBack({ transactions: [txn("1")], periodEnd: at(2020, 1, 1) });
    expect(book.sheets[0]).toEqual({ name: "Transaksi", rows: [] });
  });

  it("nothing at all is refused", async () => {
    await expect(renderWorkbook({ profile: profile() }, NOW)).rejects.toThrow(NO_DATA);
  });
});
