import type { LabelInput } from "@/features/print-label";
import { hoursUntilExpiry, type SampleBank, type SampleWithRecipe } from "@/entities/sample-bank";
import { formatDateLong, formatTime } from "@/shared/lib/format";
import { toFixedHalfUp } from "@/shared/lib/round";

/** Storage temperature target of a sample chiller, °C. */
export const SAMPLE_TEMP_MAX = 5;

export interface SampleStats {
  total: number;
  /** Status STORED. */
  active: number;
  /** Status EXPIRED. */
  expired: number;
  /** STORED with its expiry at or before now: what the bulk discard takes. */
  ready: number;
}

export const isReadyToDispose = (s: Pick<SampleBank, "status" | "expiresAt">, now: Date): boolean =>
  s.status === "STORED" && s.expiresAt.getTime() <= now.getTime();

export function sampleStats(samples: readonly Pick<SampleBank, "status" | "expiresAt">[], now: Date): SampleStats {
  return {
    total: samples.length,
    active: samples.filter((s) => s.status === "STORED").length,
    expired: samples.filter((s) => s.status === "EXPIRED").length,
    ready: samples.filter((s) => isReadyToDispose(s, now)).length,
  };
}

export function sampleSubtitle(loading: boolean, stats: SampleStats): string {
  return loading
    ? "Memuat data sampel…"
    : `${stats.total} sampel · ${stats.active} aktif (≥24j retention) · Juknis 2026 §7.1`;
}

export interface HoldingCell {
  text: string;
  tone: "red" | "amber" | "green";
}

/**
 * The hours left of a stored sample, floored: red from the last hour on (a sample shows
 * "Boleh dibuang" before the discard takes it), amber under 4 hours. Other statuses: none.
 */
export function holdingCell(s: Pick<SampleBank, "status" | "expiresAt">, now: Date): HoldingCell | null {
  if (s.status !== "STORED") return null;
  const hours = hoursUntilExpiry(s.expiresAt, now);
  return {
    text: hours > 0 ? `${hours}j lagi` : "Boleh dibuang",
    tone: hours <= 0 ? "red" : hours < 4 ? "amber" : "green",
  };
}

export interface TempCell {
  text: string;
  tone: "brand" | "warning";
}

export function temperatureCell(temp: number | null): TempCell | null {
  if (temp === null) return null;
  return { text: `${toFixedHalfUp(temp, 1)}°C`, tone: temp <= SAMPLE_TEMP_MAX ? "brand" : "warning" };
}

/** "<g> g · <container>" under the recipe, when a weight other than 0 is recorded. */
export function weightLine(s: Pick<SampleBank, "weightGrams" | "containerType">): string | null {
  if (s.weightGrams === null || s.weightGrams === 0) return null;
  return `${s.weightGrams}g · ${s.containerType ?? "plastik"}`;
}

const WHEN = new Intl.DateTimeFormat("id-ID", { day: "2-digit", month: "short", hour: "2-digit", minute: "2-digit" });

/** Day, short month, hour and minute in the Indonesian locale. */
export const formatWhen = (date: Date): string => WHEN.format(date);

const longDateTime = (d: Date) => `${formatDateLong(d)} ${formatTime(d)}`;

/** The container label of one sample. */
export function sampleLabel({ sample, recipe }: SampleWithRecipe, now: Date): LabelInput {
  return {
    title: "BANK SAMPEL",
    subtitle: recipe?.name ?? sample.sampleNumber,
    tag: "SAMPLE",
    primary: sample.sampleNumber,
    rows: [
      { label: "Batch ID", value: sample.batchId },
      { label: "Disimpan", value: longDateTime(sample.storedAt) },
      { label: "Expired", value: longDateTime(sample.expiresAt) },
      { label: "Lokasi", value: sample.storageLocation },
      { label: "Suhu", value: sample.storageTemperature === null ? "—" : `${sample.storageTemperature}°C` },
      { label: "Wadah", value: sample.containerType ?? "—" },
    ],
    footer: `Juknis SORVEL §7.1 · retention 24j · ${now.toLocaleString("id-ID")}`,
    docTitle: `Label ${sample.sampleNumber}`,
  };
}
