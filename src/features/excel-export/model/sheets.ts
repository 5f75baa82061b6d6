import type { Sppg } from "@/entities/sppg";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { Transaction } from "@/entities/transaction";
import type { Distribution } from "@/entities/distribution";
import type { ProductionBatch } from "@/entities/production-batch";
import type { QcLog } from "@/entities/qc-log";
import type { SampleBank } from "@/entities/sample-bank";
import type { Incident } from "@/entities/incident";
import { safeFileNamePart } from "@/shared/lib/download";
import { fileDateStamp, fmtDayMonthYear } from "@/features/pdf-export";

export interface ExcelExportInput {
  profile?: Sppg | null;
  /** Each bound optional and inclusive. */
  periodStart?: Date | null;
  periodEnd?: Date | null;
  stocks?: StockWithRefs[];
  transactions?: Transaction[];
  distributions?: { distribution: Distribution; school?: { name: string } | null }[];
  batches?: ProductionBatch[];
  qcLogs?: QcLog[];
  samples?: SampleBank[];
  incidents?: Incident[];
}

export const NO_DATA = "Tidak ada data untuk di-export dalam periode ini";

export type CellValue = string | number;

export interface SheetData {
  name: string;
  /** Header row first; no rows at all when every record lay outside the period. */
  rows: CellValue[][];
}

const DASH = "—";

/** "07 Mei 2026" (the PDFs' short month names), or "—". */
export function dateCell(d: Date | null | undefined): string {
  return d ? fmtDayMonthYear(d) : DASH;
}
export const numCell = (n: number | null | undefined): CellValue =>
  n === null || n === undefined || !Number.isFinite(n) ? DASH : n;
export const textCell = (s: string | null | undefined): string => (s === null || s === undefined ? DASH : s);
export const boolCell = (b: boolean): string => (b ? "YA" : "TIDAK");
export const triCell = (b: boolean | null | undefined): string => (b === null || b === undefined ? DASH : boolCell(b));

interface Kind<T> {
  name: string;
  header: string[];
  date: (r: T) => Date | null | undefined;
  /** Kept whatever the period when it has no date. */
  keepUndated?: boolean;
  row: (r: T) => CellValue[];
}

const KINDS = {
  stocks: {
    name: "Stok",
    header: [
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
    ],
    date: (r) => r.stock.receivedAt,
    row: ({ stock: s, ingredient: i, supplier: p }) => [
      s.batchNumber,
      textCell(i?.name),
      textCell(i?.category),
      textCell(p?.name),
      p ? boolCell(p.isLocalUMKM) : DASH,
      dateCell(s.receivedAt),
      dateCell(s.expiryAt),
      numCell(s.initialQuantity),
      numCell(s.remainingQuantity),
      textCell(s.unit),
      numCell(s.pricePerUnit),
      numCell(s.totalCost),
      textCell(s.paymentMethod),
      boolCell(s.qualityCheckPassed),
      textCell(s.storageLocation),
      s.status,
    ],
  } satisfies Kind<StockWithRefs>,
  transactions: {
    name: "Transaksi",
    header: [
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
    ],
    date: (t) => t.date,
    row: (t) => [
      t.id,
      dateCell(t.date),
      t.type,
      t.category,
      textCell(t.description),
      numCell(t.amount),
      textCell(t.paymentMethod),
      textCell(t.paymentReference),
      textCell(t.supplierId),
      textCell(t.notes),
    ],
  } satisfies Kind<Transaction>,
  distributions: {
    name: "Distribusi",
    header: [
      "No. Distribusi",
      "Sekolah",
      "Status",
      "Porsi Dikirim",
      "Porsi Diterima",
      "Porsi Ditolak",
      "Suhu Tiba (°C)",
      "Berangkat Aktual",
      "Tiba Aktual",
      "Driver",
      "Kendaraan",
      "Kemasan Utuh",
      "Tampilan OK",
      "Diterima Oleh",
      "Issue",
    ],
    date: (e) => e.distribution.scheduledArrival,
    row: ({ distribution: d, school }) => [
      d.distributionNumber,
      textCell(school?.name),
      d.status,
      numCell(d.portionsSent),
      numCell(d.portionsReceived),
      numCell(d.portionsRejected),
      numCell(d.temperatureAtArrival),
      dateCell(d.actualDeparture),
      dateCell(d.actualArrival),
      textCell(d.driverId),
      textCell(d.vehicleNumber),
      triCell(d.packagingIntact),
      triCell(d.appearanceAcceptable),
      textCell(d.receivedByName),
      textCell(d.issueDescription),
    ],
  } satisfies Kind<NonNullable<ExcelExportInput["distributions"]>[number]>,
  batches: {
    name: "Produksi",
    header: [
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
    ],
    date: (b) => b.scheduledStartAt,
    keepUndated: true,
    row: (b) => [
      b.batchNumber,
      b.status,
      b.recipeId,
      numCell(b.plannedPortions),
      numCell(b.actualPortions),
      numCell(b.finalTemperature),
      dateCell(b.scheduledStartAt),
      dateCell(b.actualStartAt),
      dateCell(b.actualCompletedAt),
      dateCell(b.holdingTimeStart),
      dateCell(b.holdingTimeDeadline),
      numCell(b.costPerPortion),
    ],
  } satisfies Kind<ProductionBatch>,
  qcLogs: {
    name: "QC Harian",
    header: [
      "ID",
      "Tanggal",
      "Jenis",
      "Item Total",
      "Item Lulus",
      "Item Gagal",
      "Status Keseluruhan",
      "Petugas",
      "Ditandatangani",
      "Catatan",
      "Tindakan Korektif",
    ],
    date: (l) => l.performedAt,
    row: (l) => [
      l.id,
      dateCell(l.date),
      l.type,
      numCell(l.itemsTotal),
      numCell(l.itemsPassed),
      numCell(l.itemsFailed),
      l.overallPassed ? "LULUS" : "GAGAL",
      textCell(l.performedBy),
      textCell(l.signedByName),
      textCell(l.notes),
      textCell(l.correctiveActions),
    ],
  } satisfies Kind<QcLog>,
  samples: {
    name: "Bank Sampel",
    header: [
      "No. Sampel",
      "Status",
      "Recipe ID",
      "Disimpan",
      "Kadaluarsa",
      "Lokasi Simpan",
      "Suhu Simpan (°C)",
      "Disimpan Oleh",
      "Catatan",
    ],
    date: (s) => s.storedAt,
    row: (s) => [
      s.sampleNumber,
      s.status,
      s.recipeId,
      dateCell(s.storedAt),
      dateCell(s.expiresAt),
      textCell(s.storageLocation),
      numCell(s.storageTemperature),
      textCell(s.storedBy),
      textCell(s.notes),
    ],
  } satisfies Kind<SampleBank>,
  incidents: {
    name: "Insiden",
    header: [
      "No. Insiden",
      "Tanggal Lapor",
      "Tipe",
      "Severity",
      "Status",
      "Sekolah Terdampak ID",
      "Siswa Terdampak",
      "Batch Terkait",
      "Distribusi Terkait",
      "Deskripsi",
      "Gejala",
      "Akar Masalah",
      "Tindakan Korektif",
      "Tindakan Preventif",
      "Lapor BGN",
      "Lapor BGN Tanggal",
      "Closed",
    ],
    date: (i) => i.reportedAt,
    row: (i) => [
      i.incidentNumber,
      dateCell(i.reportedAt),
      i.type,
      i.severity,
      i.status,
      textCell(i.affectedSchoolId),
      numCell(i.affectedStudentCount),
      textCell(i.relatedBatchId),
      textCell(i.relatedDistributionId),
      textCell(i.description),
      textCell(i.symptoms),
      textCell(i.rootCauseAnalysis),
      textCell(i.correctiveAction),
      textCell(i.preventiveAction),
      i.reportSubmittedToBgn ? "YA" : "BELUM",
      dateCell(i.reportSubmittedAt),
      dateCell(i.closedAt),
    ],
  } satisfies Kind<Incident>,
};

const ORDER = ["stocks", "transactions", "distributions", "batches", "qcLogs", "samples", "incidents"] as const;

function sheetOf<T>(kind: Kind<T>, list: readonly T[], start?: Date | null, end?: Date | null): SheetData {
  const kept = list.filter((r) => {
    const d = kind.date(r);
    if (!d) return !!kind.keepUndated || (!start && !end);
    if (start && d.getTime() < start.getTime()) return false;
    if (end && d.getTime() > end.getTime()) return false;
    return true;
  });
  return { name: kind.name, rows: kept.length === 0 ? [] : [kind.header, ...kept.map(kind.row)] };
}

/** The data sheets in workbook order: one per kind with records, empty when none is in the period. */
export function buildDataSheets(input: ExcelExportInput): SheetData[] {
  const sheets: SheetData[] = [];
  for (const key of ORDER) {
    const list = input[key] as readonly unknown[] | undefined;
    if (!list || list.length === 0) continue;
    sheets.push(sheetOf(KINDS[key] as Kind<unknown>, list, input.periodStart, input.periodEnd));
  }
  return sheets;
}

/** The Metadata sheet's rows. */
export function metadataRows(input: ExcelExportInput, dataSheets: number, now: Date): string[][] {
  return [
    ["Generator", "SORVEL Dashboard"],
    ["SPPG", input.profile?.name ?? DASH],
    ["Kode BGN", input.profile?.code ?? DASH],
    ["Generated", now.toLocaleString("id-ID")],
    ["Period Start", input.periodStart ? dateCell(input.periodStart) : "Semua data"],
    ["Period End", input.periodEnd ? dateCell(input.periodEnd) : "Semua data"],
    ["Total Sheets", String(dataSheets)],
  ];
}

export function workbookFileName(profile: Sppg | null | undefined, today: Date): string {
  return `SORVEL-Export-${safeFileNamePart(profile?.code || "SPPG")}-${fileDateStamp(today)}.xlsx`;
}
