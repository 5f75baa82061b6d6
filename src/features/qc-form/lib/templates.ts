import { ClipboardList, ShieldCheck, Thermometer, type LucideIcon } from "lucide-react";
import { QC_LOG_TYPES, TYPE_LABEL, type QcLogType } from "@/entities/qc-log";

/** The guideline's questions of each kind, in the order they are asked and stored. */
export const TEMPLATES: Record<QcLogType, readonly string[]> = {
  HYGIENE_KITCHEN: [
    "Lantai dapur bersih dan kering",
    "Permukaan kerja didisinfeksi",
    "Tempat sampah tertutup, tidak ada lalat",
    "Alat masak dicuci bersih",
    "Tempat cuci tangan tersedia + sabun",
  ],
  HYGIENE_STAFF: [
    "Semua staff pakai APD lengkap (apron, masker, hairnet)",
    "Kuku pendek, tidak pakai aksesoris",
    "Cuci tangan sebelum mulai kerja",
    "Tidak ada staff sakit yang masuk dapur",
    "Sepatu khusus dapur dipakai",
  ],
  INGREDIENT_RECEIVING: [
    "Suhu chiller saat receiving ≤4°C",
    "Tanggal kadaluarsa cek (FEFO)",
    "Kondisi visual bahan baik",
    "Kemasan tidak rusak/bocor",
    "Quantity sesuai PO",
    "Foto bukti diambil",
  ],
  COOKING_PROCESS: [
    "Suhu inti masak ≥75°C (cek dengan probe)",
    "Bahan disimpan terpisah (raw vs cooked)",
    "Pisau & talenan terpisah protein/sayur",
    "Holding hot box ≥60°C",
    "Tidak ada kontaminasi silang",
  ],
  PACKAGING: [
    "Kemasan food-grade dipakai",
    "Label batch + tanggal lengkap",
    "Kemasan tidak rusak",
    "Kebersihan area pengemasan terjaga",
    "Quantity per kemasan sesuai porsi",
  ],
  STORAGE_TEMP: [
    "Chiller 1: 0–4°C",
    "Chiller 2: 0–4°C",
    "Freezer ≤-15°C",
    "Hot box ≥60°C (jika digunakan)",
    "Suhu ruang gudang kering 18–25°C",
  ],
};

export interface ChecklistTypeInfo {
  type: QcLogType;
  label: string;
  description: string;
  icon: LucideIcon;
}

const DESCRIPTION: Record<QcLogType, string> = {
  HYGIENE_KITCHEN: "Kebersihan area dapur, peralatan, dan permukaan kerja",
  HYGIENE_STAFF: "APD, kuku, rambut, kuku staf sebelum mulai shift",
  INGREDIENT_RECEIVING: "Cek suhu, kondisi, expiry date saat penerimaan bahan",
  COOKING_PROCESS: "Suhu inti masak ≥75°C, FEFO, cross-contamination",
  PACKAGING: "Kemasan layak pakai, food-grade, label batch",
  STORAGE_TEMP: "Chiller 0–4°C, freezer ≤-15°C, hot box ≥60°C",
};

const ICON: Record<QcLogType, LucideIcon> = {
  HYGIENE_KITCHEN: ShieldCheck,
  HYGIENE_STAFF: ShieldCheck,
  INGREDIENT_RECEIVING: ClipboardList,
  COOKING_PROCESS: Thermometer,
  PACKAGING: ClipboardList,
  STORAGE_TEMP: Thermometer,
};

/** The six kinds in their fixed order, as cards and select options show them. */
export const CHECKLIST_TYPES: readonly ChecklistTypeInfo[] = QC_LOG_TYPES.map((type) => ({
  type,
  label: TYPE_LABEL[type],
  description: DESCRIPTION[type],
  icon: ICON[type],
}));
