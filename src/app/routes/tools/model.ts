import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { Transaction } from "@/entities/transaction";
import type { DistributionWithSchool } from "@/entities/distribution";
import type { ProductionBatch } from "@/entities/production-batch";
import type { QcLog } from "@/entities/qc-log";
import type { SampleBank } from "@/entities/sample-bank";
import type { Incident } from "@/entities/incident";
import type { Sppg } from "@/entities/sppg";
import type { Supplier } from "@/entities/supplier";
import type { ExcelExportInput } from "@/features/excel-export";
import type { SpjReportInput } from "@/features/pdf-export";
import { ROUTES, STORAGE_KEYS, type RoutePath } from "@/shared/constants";

export type ToolTone = "sorvel" | "green" | "red" | "sky" | "amber" | "stone";
export type ToolDialog = "scanner" | "portion" | "akg" | "unit" | "scaler";
export type ToolAction = "spj" | "excel";

interface ToolBase {
  key: string;
  name: string;
  desc: string;
  cta: string;
  tone: ToolTone;
}

export type ToolEntry = ToolBase &
  (
    | { kind: "modal"; dialog: ToolDialog }
    | { kind: "link"; to: RoutePath }
    | { kind: "action"; action: ToolAction }
    | { kind: "disabled" }
  );

export interface ToolGroup {
  name: string;
  tools: readonly ToolEntry[];
}

export const TOOL_GROUPS: readonly ToolGroup[] = [
  {
    name: "Lapangan",
    tools: [
      {
        key: "scan-lot",
        name: "Scan Lot Bahan",
        desc: "Scan QR code lot bahan / batch / sampel — pakai kamera perangkat",
        cta: "Scan",
        kind: "modal",
        dialog: "scanner",
        tone: "sorvel",
      },
      {
        key: "temp-manual",
        name: "Catat Suhu Manual",
        desc: "Input suhu via QC checklist harian (form sudah tersedia)",
        cta: "Buka QC",
        kind: "link",
        to: ROUTES.qcDaily,
        tone: "red",
      },
      {
        key: "photo-quick",
        name: "Foto Bukti Cepat",
        desc: "Upload foto QC/insiden langsung dari Galeri Foto Bukti",
        cta: "Buka Galeri",
        kind: "link",
        to: ROUTES.photos,
        tone: "sky",
      },
      {
        key: "confirm-receipt",
        name: "Konfirmasi Penerimaan",
        desc: "Edit status distribusi → CONFIRMED dengan signature sekolah",
        cta: "Buka Distribusi",
        kind: "link",
        to: ROUTES.distribution,
        tone: "green",
      },
    ],
  },
  {
    name: "Kalkulator",
    tools: [
      {
        key: "calc-portion",
        name: "Kalkulator Porsi",
        desc: "Scale resep ke jumlah porsi target — auto-hitung bahan + biaya",
        cta: "Hitung",
        kind: "modal",
        dialog: "portion",
        tone: "amber",
      },
      {
        key: "calc-akg",
        name: "Kalkulator AKG",
        desc: "Hitung skor AKG dari 4 nutrient + kelompok usia (Permenkes 28/2019)",
        cta: "Hitung AKG",
        kind: "modal",
        dialog: "akg",
        tone: "sorvel",
      },
      {
        key: "calc-cost",
        name: "Kalkulator Biaya/Porsi",
        desc: "Estimasi cost per porsi via Kalkulator Porsi (target 1 porsi)",
        cta: "Hitung CPP",
        kind: "modal",
        dialog: "portion",
        tone: "amber",
      },
      {
        key: "calc-unit",
        name: "Konversi Satuan",
        desc: "Gram ↔ kg, ml ↔ L, sendok ↔ ml untuk skala produksi",
        cta: "Buka",
        kind: "modal",
        dialog: "unit",
        tone: "stone",
      },
      {
        key: "recipe-scaler",
        name: "Recipe Scaler",
        desc: "Scale BOM dari Bank Resep ke target porsi custom — output bahan + estimasi biaya",
        cta: "Scale",
        kind: "modal",
        dialog: "scaler",
        tone: "sorvel",
      },
    ],
  },
  {
    name: "Pelaporan",
    tools: [
      {
        key: "print-spj",
        name: "Cetak SPJ Bulan Ini",
        desc: "PDF Surat Pertanggungjawaban — semua pengeluaran bulan berjalan + rasio UMKM + cashless",
        cta: "Cetak",
        kind: "action",
        action: "spj",
        tone: "stone",
      },
      {
        key: "export-excel",
        name: "Ekspor Excel",
        desc: "File Excel multi-sheet berisi semua data: stok, transaksi, distribusi, QC, sampel, insiden",
        cta: "Ekspor",
        kind: "action",
        action: "excel",
        tone: "green",
      },
      {
        key: "incident-fast",
        name: "Laporan Insiden Cepat",
        desc: "Form insiden + telusur (form lengkap di Telusur Insiden)",
        cta: "Buka Telusur",
        kind: "link",
        to: ROUTES.traceability,
        tone: "red",
      },
      {
        key: "weekly-summary",
        name: "Ringkasan Mingguan",
        desc: "Compliance checklist live di Laporan BGN (PDF defer v0.5)",
        cta: "Buka Laporan",
        kind: "link",
        to: ROUTES.reports,
        tone: "sky",
      },
    ],
  },
  {
    name: "Komunikasi",
    tools: [
      {
        key: "whatsapp-broadcast",
        name: "Broadcast WA Sekolah",
        desc: "WhatsApp Business API integration defer ke v0.5",
        cta: "v0.5",
        kind: "disabled",
        tone: "green",
      },
      {
        key: "supplier-contact",
        name: "Hubungi Supplier",
        desc: "Daftar kontak cepat semua supplier UMKM dan distributor",
        cta: "Buka Supplier",
        kind: "link",
        to: ROUTES.suppliers,
        tone: "sorvel",
      },
      {
        key: "shift-ping",
        name: "Ping Tim Shift",
        desc: "Push notification ke staff defer ke v0.5 (service worker)",
        cta: "v0.5",
        kind: "disabled",
        tone: "amber",
      },
      {
        key: "bgn-escalation",
        name: "Eskalasi BGN",
        desc: "Portal BGN integration defer ke v0.5",
        cta: "v0.5",
        kind: "disabled",
        tone: "sky",
      },
    ],
  },
];

export const TOOLS: readonly ToolEntry[] = TOOL_GROUPS.flatMap((g) => g.tools);
const TOOL_BY_KEY = new Map(TOOLS.map((t) => [t.key, t]));

export const toolByKey = (key: string): ToolEntry | undefined => TOOL_BY_KEY.get(key);

/** The search's usage key: counted, but it names no tool, so it never becomes a tile. */
export const SEARCH_USAGE_KEY = "search-traceability";

export const activeCount = (group: ToolGroup) => group.tools.filter((t) => t.kind !== "disabled").length;

// ---- usage counts ----

/** Tool key → number of uses, in the order the keys were first recorded. */
export type UsageCounts = Readonly<Record<string, number>>;

/** Only a JSON object of finite numbers is readable; anything else counts as empty. */
export function parseUsageCounts(raw: string | null): UsageCounts {
  if (raw === null) return {};
  let value: unknown;
  try {
    value = JSON.parse(raw);
  } catch {
    return {};
  }
  if (typeof value !== "object" || value === null || Array.isArray(value)) return {};
  const entries = Object.entries(value);
  if (!entries.every(([, n]) => typeof n === "number" && Number.isFinite(n))) return {};
  return Object.fromEntries(entries) as UsageCounts;
}

export function readUsageCounts(storage: Pick<Storage, "getItem"> | undefined = globalThis.localStorage): UsageCounts {
  try {
    return parseUsageCounts(storage?.getItem(STORAGE_KEYS.toolsRecents) ?? null);
  } catch {
    return {};
  }
}

/** A failed write (storage full or blocked) is ignored: the counts are a convenience. */
export function writeUsageCounts(
  counts: UsageCounts,
  storage: Pick<Storage, "setItem"> | undefined = globalThis.localStorage,
): void {
  try {
    storage?.setItem(STORAGE_KEYS.toolsRecents, JSON.stringify(counts));
  } catch {
    // ignored
  }
}

export function countUse(counts: UsageCounts, key: string): UsageCounts {
  return { ...counts, [key]: (counts[key] ?? 0) + 1 };
}

export const MOST_USED_MAX = 3;

export interface MostUsedTile {
  tool: ToolEntry;
  count: number;
}

/**
 * The three highest counts (ties in first-recorded order), and only then the keys that name no
 * active tool dropped, so the card may hold fewer than three tiles.
 */
export function mostUsed(counts: UsageCounts): MostUsedTile[] {
  return Object.entries(counts)
    .filter(([, n]) => n > 0)
    .sort((a, b) => b[1] - a[1])
    .slice(0, MOST_USED_MAX)
    .flatMap(([key, count]) => {
      const tool = toolByKey(key);
      return tool && tool.kind !== "disabled" ? [{ tool, count }] : [];
    });
}

// ---- generator inputs ----

/** The current month, from local midnight of its 1st to 23:59:59 of its last day. */
export function spjPeriod(now: Date, monthNames: readonly string[]) {
  const y = now.getFullYear();
  const m = now.getMonth();
  return {
    periodStart: new Date(y, m, 1),
    periodEnd: new Date(y, m + 1, 0, 23, 59, 59),
    periodLabel: `${monthNames[m]} ${y}`,
  };
}

export function spjInput(
  now: Date,
  monthNames: readonly string[],
  profile: Sppg | null,
  transactions: readonly Transaction[],
  suppliers: readonly Supplier[],
): SpjReportInput {
  return {
    ...spjPeriod(now, monthNames),
    profile,
    transactions: [...transactions],
    suppliers: suppliers.map((s) => ({ id: s.id, name: s.name, isLocalUMKM: s.isLocalUMKM })),
  };
}

export interface WorkbookRecords {
  profile: Sppg | null;
  stocks: readonly StockWithRefs[];
  transactions: readonly Transaction[];
  distributions: readonly DistributionWithSchool[];
  batches: readonly ProductionBatch[];
  qcLogs: readonly QcLog[];
  samples: readonly SampleBank[];
  incidents: readonly Incident[];
}

/** Everything, without a period. */
export function workbookInput(r: WorkbookRecords): ExcelExportInput {
  return {
    profile: r.profile,
    stocks: [...r.stocks],
    transactions: [...r.transactions],
    distributions: r.distributions.map((e) => ({
      distribution: e.distribution,
      school: e.school ? { name: e.school.name } : undefined,
    })),
    batches: [...r.batches],
    qcLogs: [...r.qcLogs],
    samples: [...r.samples],
    incidents: [...r.incidents],
  };
}
