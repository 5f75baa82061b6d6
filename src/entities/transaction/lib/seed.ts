import type { DbAdapter } from "@/shared/db";
import { DEMO_STAFF, midnightPlusDays, seedIfEmpty } from "@/shared/lib/demo-seed";
import { bulkUpsertTransactions, countTransactions } from "../api/repository";
import type { NewTransaction, PaymentMethod, TxnCategory, TxnType } from "../model/types";

type Row = [
  id: string,
  daysAgo: number,
  type: TxnType,
  category: TxnCategory,
  amount: number,
  payment: PaymentMethod,
  supplierId: string | null,
  description: string,
  reference: string | null,
];

// prettier-ignore
const TRANSACTIONS: Row[] = [
  ["TXN-20260501-001", 7, "INCOME", "SUBSIDI_BGN", 320_000_000, "TRANSFER", null, "Pencairan dana bantuan pemerintah periode Mei", "SP2D-0501/2026"],
  ["TXN-20260508-001", 0, "EXPENSE", "PEMBELIAN_BAHAN", 5_040_000, "TRANSFER", "SUP-002", "Pembelian paha ayam — Peternakan Ayam Berkah", null],
  ["TXN-20260508-002", 0, "EXPENSE", "PEMBELIAN_BAHAN", 1_240_000, "TRANSFER", "SUP-001", "Pembelian bayam dan sayuran — Kelompok Tani Hijau Lestari", null],
  ["TXN-20260507-001", 1, "EXPENSE", "PEMBELIAN_BAHAN", 825_000, "TRANSFER", "SUP-005", "Pembelian pisang ambon — CV Sumber Pangan Selatan", null],
  ["TXN-20260507-002", 1, "EXPENSE", "GAJI", 4_200_000, "TRANSFER", null, "Honor mingguan relawan dapur", null],
  ["TXN-20260506-001", 2, "EXPENSE", "PEMBELIAN_BAHAN", 2_880_000, "TRANSFER", "SUP-003", "Pembelian telur ayam — Peternakan Telur Sinar Pagi", null],
  ["TXN-20260506-002", 2, "EXPENSE", "UTILITAS", 720_000, "CASH", null, "Isi ulang gas LPG 50 kg", null],
  ["TXN-20260505-001", 3, "EXPENSE", "PEMBELIAN_BAHAN", 540_000, "TRANSFER", "SUP-004", "Pembelian tempe dan tahu — UMKM Tempe Tahu Bu Aminah", null],
  ["TXN-20260505-002", 3, "EXPENSE", "TRANSPORTASI", 850_000, "CASH", null, "BBM armada distribusi", null],
];

export function demoTransactions(now: Date): NewTransaction[] {
  return TRANSACTIONS.map(
    ([id, daysAgo, type, category, amount, paymentMethod, supplierId, description, paymentReference]) => ({
      id,
      transactionNumber: id,
      date: midnightPlusDays(now, -daysAgo),
      type,
      category,
      subCategory: null,
      amount,
      description,
      paymentMethod,
      paymentReference,
      supplierId,
      staffId: null,
      stockId: null,
      receiptUrl: null,
      recordedBy: DEMO_STAFF.accountant,
      notes: null,
      createdAt: now,
    }),
  );
}

export function seedTransactionsIfEmpty(adapter?: DbAdapter, knownCount?: number): Promise<void> {
  return seedIfEmpty({
    count: () => knownCount ?? countTransactions(adapter),
    rows: demoTransactions,
    write: (rows) => bulkUpsertTransactions(rows, adapter),
    message: (rows) => `[seed] inserted ${rows.length} demo transactions`,
  });
}
