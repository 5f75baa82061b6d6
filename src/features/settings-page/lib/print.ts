import type { Sppg } from "@/entities/sppg";
import type { LabelInput } from "@/features/print-label";
import { formatDateLong, formatDateShort } from "@/shared/lib/format";

export interface PrintSetting {
  label: string;
  value: string;
}

/** The fixed rows of the printing settings; nothing here is stored. */
export function buildPrintSettings(now: Date): PrintSetting[] {
  return [
    { label: "Printer label bahan", value: "Default · Browser print dialog" },
    { label: "Printer SPJ & laporan", value: "Default · Browser print dialog" },
    { label: "Ukuran kertas SPJ", value: "A4" },
    { label: "Format tanggal", value: `DD MMM YYYY (${formatDateLong(now)})` },
    { label: "Bahasa cetakan", value: "Bahasa Indonesia" },
    { label: "Logo header", value: "BGN + SPPG (default)" },
    { label: "Watermark dokumen", value: "AUDIT-READY · auto" },
  ];
}

export const SAMPLE_LOT_ID = "ID-XXX-001";
export const NO_PROFILE_TITLE = "SPPG (set profil)";

/** The sample ingredient label of the unit, dated today. */
export function sampleLabel(profile: Pick<Sppg, "name" | "code"> | null | undefined, now: Date): LabelInput {
  return {
    title: profile?.name ?? NO_PROFILE_TITLE,
    subtitle: profile?.code,
    tag: "LOT",
    primary: "CONTOH BAHAN",
    rows: [
      { label: "Lot ID", value: SAMPLE_LOT_ID },
      { label: "Diterima", value: formatDateShort(now) },
      { label: "Exp", value: "(auto-fill saat scan)" },
      { label: "Supplier", value: "(auto-fill)" },
      { label: "QC", value: "(auto-fill)" },
    ],
    footer: "SORVEL Dashboard · Contoh template label",
    docTitle: `Contoh Label — ${profile?.name ?? "SPPG"}`,
  };
}
