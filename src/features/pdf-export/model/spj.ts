import { COMPLIANCE } from "@/shared/constants";
import { CATEGORY_LABEL, isCashless, type PaymentMethod, type Transaction } from "@/entities/transaction";
import type { Sppg } from "@/entities/sppg";
import {
  DASH,
  fileCode,
  fileDateStamp,
  fmtDateLong,
  fmtDateShort,
  fmtMoney,
  fmtPct,
  fmtShare,
  inPeriod,
} from "../lib/format";

export interface SpjSupplier {
  id: string;
  name: string;
  isLocalUMKM: boolean;
}

export interface SpjReportInput {
  /** Both bounds inclusive. */
  periodStart: Date;
  periodEnd: Date;
  periodLabel: string;
  profile?: Sppg | null;
  transactions: Transaction[];
  suppliers: SpjSupplier[];
  signedBy?: string | null;
  /** The treasurer; signs in place of `signedBy` when given. */
  bendaharaName?: string | null;
}

export const PAYMENT_LABEL: Record<PaymentMethod, string> = {
  CASH: "Tunai",
  TRANSFER: "Transfer",
  EWALLET: "E-Wallet",
  QRIS: "QRIS",
};

const categoryLabel = (c: string) => CATEGORY_LABEL[c as keyof typeof CATEGORY_LABEL] ?? c;

export interface SpjSupplierGroup {
  name: string;
  isLocalUMKM: boolean;
  count: number;
  total: number;
}

/** Purchases grouped by supplier id: one row per unknown id, one shared row for none. */
export function spjSupplierGroups(purchases: readonly Transaction[], suppliers: readonly SpjSupplier[]) {
  const byId = new Map(suppliers.map((s) => [s.id, s]));
  const groups = new Map<string | null, SpjSupplierGroup>();
  let total = 0;
  let umkm = 0;
  for (const t of purchases) {
    const key = t.supplierId ?? null;
    const supplier = key === null ? undefined : byId.get(key);
    let g = groups.get(key);
    if (!g) {
      g = { name: supplier?.name ?? "(tanpa supplier)", isLocalUMKM: !!supplier?.isLocalUMKM, count: 0, total: 0 };
      groups.set(key, g);
    }
    g.count += 1;
    g.total += t.amount;
    total += t.amount;
    if (supplier?.isLocalUMKM) umkm += t.amount;
  }
  return { groups: [...groups.values()].sort((a, b) => b.total - a.total), total, umkm };
}

export interface SpjContent {
  reportNumber: string;
  title: string;
  headerPeriod: string;
  fileName: string;
  periodLabel: string;
  leftSigner: string | null;
  kepalaName: string | null;
  /** null: the "Nihil" document. */
  body: null | {
    summary: string[][];
    categories: string[][];
    suppliers: string[][] | null;
    umkmLine: string | null;
    lines: string[][];
    totalLine: string;
  };
}

export function buildSpjContent(input: SpjReportInput): SpjContent {
  const { periodStart: start, periodEnd: end } = input;
  const expenses = input.transactions
    .filter((t) => t.type === "EXPENSE" && inPeriod(t.date, start, end))
    .map((t, i) => ({ t, i }))
    .sort((a, b) => a.t.date.getTime() - b.t.date.getTime() || a.i - b.i)
    .map((x) => x.t);
  const meta = {
    reportNumber: `SPJ-${fileDateStamp(start)}-${fileDateStamp(end)}`,
    title: "Surat Pertanggungjawaban (SPJ)",
    headerPeriod: `Periode ${fmtDateShort(start)} – ${fmtDateShort(end)}`,
    fileName: `SPJ-${fileCode(input.profile)}-${fileDateStamp(start)}.pdf`,
    periodLabel: input.periodLabel,
    leftSigner: input.bendaharaName || input.signedBy || null,
    kepalaName: input.profile?.kepalaName || null,
  };
  if (expenses.length === 0) return { ...meta, body: null };

  const total = expenses.reduce((s, t) => s + t.amount, 0);
  const cashless = expenses.filter((t) => isCashless(t.paymentMethod)).length;
  const cashlessRatio = (cashless * 100) / expenses.length;
  const cashlessOk = cashlessRatio >= COMPLIANCE.CASHLESS_RATIO_MIN;

  const catGroups = new Map<string, { count: number; total: number }>();
  for (const t of expenses) {
    const g = catGroups.get(t.category) ?? { count: 0, total: 0 };
    g.count += 1;
    g.total += t.amount;
    catGroups.set(t.category, g);
  }
  const categories = [...catGroups.entries()]
    .sort((a, b) => b[1].total - a[1].total)
    .map(([c, g]) => [categoryLabel(c), `${g.count} entri`, fmtMoney(g.total), fmtShare(g.total, total)]);

  const purchases = expenses.filter((t) => t.category === "PEMBELIAN_BAHAN");
  let suppliers: string[][] | null = null;
  let umkmLine: string | null = null;
  if (purchases.length > 0) {
    const s = spjSupplierGroups(purchases, input.suppliers);
    suppliers = s.groups.map((g) => [
      g.name,
      g.isLocalUMKM ? "UMKM Lokal" : "Distributor/Lain",
      `${g.count} pembelian`,
      fmtMoney(g.total),
    ]);
    const ratio = s.total === 0 ? 0 : (s.umkm * 100) / s.total;
    const mark = ratio >= COMPLIANCE.UMKM_RATIO_MIN ? "✓" : "✗";
    umkmLine =
      `Rasio pembelian UMKM lokal: ${fmtPct(ratio)} ${mark} (target Juknis ≥${COMPLIANCE.UMKM_RATIO_MIN}%)` +
      ` — UMKM ${fmtMoney(s.umkm)} dari total ${fmtMoney(s.total)}`;
  }

  return {
    ...meta,
    body: {
      summary: [
        ["Periode", input.periodLabel],
        ["Total transaksi pengeluaran", `${expenses.length} entri`],
        ["Total nilai pengeluaran", fmtMoney(total)],
        [
          "Rasio cashless",
          `${fmtPct(cashlessRatio)} ${cashlessOk ? "✓ Lulus" : "✗ Di bawah target"} (target ≥${COMPLIANCE.CASHLESS_RATIO_MIN}%)`,
        ],
        ["Periode laporan", `${fmtDateLong(start)} – ${fmtDateLong(end)}`],
      ],
      categories,
      suppliers,
      umkmLine,
      lines: expenses.map((t) => [
        fmtDateShort(t.date),
        t.transactionNumber,
        categoryLabel(t.category),
        t.description,
        t.paymentMethod ? (PAYMENT_LABEL[t.paymentMethod] ?? t.paymentMethod) : DASH,
        fmtMoney(t.amount),
      ]),
      totalLine: `Total Pengeluaran: ${fmtMoney(total)}`,
    },
  };
}
