import type { ProductionBatch } from "@/entities/production-batch";
import { SAMPLE_STATUSES, type NewSampleBank, type SampleBank } from "@/entities/sample-bank";
import { COMPLIANCE } from "@/shared/constants";
import { generateEntityId } from "@/shared/lib/ids";
import { numberOf, onStepGrid, optionalNumberOf, optionalTextOf, z } from "@/shared/lib/form-schema";
import { fromLocalDateTimeKey, localDateTimeKey } from "@/shared/lib/local-date";

export const SAMPLE_FORM_ID = "sample-form";
export const EXPIRY_TOO_EARLY = "Expired minimal 24 jam setelah waktu disimpan";

const HOLD_MS = COMPLIANCE.SAMPLE_HOLD_HOURS * 3_600_000;
const DATE_TIME = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}$/;
const readable = (text: string) => DATE_TIME.test(text) && !Number.isNaN(fromLocalDateTimeKey(text).getTime());

/** The local date-time that ends the retention begun at `storedAt` (both "YYYY-MM-DDTHH:mm"). */
export function retentionEnd(storedAt: string): string {
  return localDateTimeKey(new Date(fromLocalDateTimeKey(storedAt).getTime() + HOLD_MS));
}

export const sampleFormSchema = z
  .object({
    // Checked for blanks only; both are stored as typed.
    id: z.string().refine((t) => t.trim() !== ""),
    sampleNumber: z.string().refine((t) => t.trim() !== ""),
    batchId: z.string().min(1, "Pilih batch produksi"),
    recipeId: z.string().min(1, "Pilih resep"),
    storedAt: z.string().refine(readable),
    expiresAt: z.string().refine(readable),
    storageLocation: z.string().min(3, "Lokasi minimal 3 karakter"),
    storageTemperature: z.string().refine((t) => onStepGrid(t, 1) && Number.isFinite(numberOf(t))),
    weightGrams: z
      .string()
      .refine((t) => onStepGrid(t, 0) && Number.isFinite(numberOf(t)))
      .refine((t) => numberOf(t) >= 0),
    containerType: z.string(),
    storedBy: z.string(),
    status: z.enum(SAMPLE_STATUSES),
    notes: z.string(),
  })
  // Bulk discard throws away whatever has expired: an expiry inside the retention would
  // discard a sample the programme still requires.
  .superRefine((v, ctx) => {
    if (typeof v.storedAt !== "string" || typeof v.expiresAt !== "string") return;
    if (!readable(v.storedAt) || !readable(v.expiresAt)) return;
    if (fromLocalDateTimeKey(v.expiresAt) < fromLocalDateTimeKey(retentionEnd(v.storedAt))) {
      ctx.addIssue({ code: "custom", path: ["expiresAt"], message: EXPIRY_TOO_EARLY });
    }
  });

export type SampleFormValues = z.infer<typeof sampleFormSchema>;

const textOf = (n: number | null) => (n === null ? "" : String(n));

/** Starting values taken when the form opens: a fresh sample, or the stored one for an edit. */
export function sampleFormDefaults(initial: SampleBank | undefined, now: Date = new Date()): SampleFormValues {
  if (!initial) {
    const storedAt = localDateTimeKey(now);
    return {
      id: generateEntityId("SMP", { now: () => now }),
      sampleNumber: generateEntityId("SAMPLE", { now: () => now }),
      batchId: "",
      recipeId: "",
      storedAt,
      expiresAt: retentionEnd(storedAt),
      storageLocation: "Chiller 2 · Rak A",
      storageTemperature: "4.0",
      weightGrams: "250",
      containerType: "Plastik tertutup vakum",
      storedBy: "",
      status: "STORED",
      notes: "",
    };
  }
  return {
    id: initial.id,
    sampleNumber: initial.sampleNumber,
    batchId: initial.batchId,
    recipeId: initial.recipeId,
    storedAt: localDateTimeKey(initial.storedAt),
    expiresAt: localDateTimeKey(initial.expiresAt),
    storageLocation: initial.storageLocation,
    storageTemperature: textOf(initial.storageTemperature),
    weightGrams: textOf(initial.weightGrams),
    containerType: initial.containerType ?? "",
    storedBy: initial.storedBy ?? "",
    status: initial.status,
    notes: initial.notes ?? "",
  };
}

/**
 * The record to save. An edit carries its test and disposal fields and its creation time (the
 * upsert overwrites every other column); a new sample has them empty.
 */
export function buildSampleRecord(
  values: SampleFormValues,
  initial: SampleBank | undefined,
  now: Date = new Date(),
): NewSampleBank & { createdAt: Date } {
  return {
    id: values.id,
    sampleNumber: values.sampleNumber,
    batchId: values.batchId,
    recipeId: values.recipeId,
    storedAt: fromLocalDateTimeKey(values.storedAt),
    expiresAt: fromLocalDateTimeKey(values.expiresAt),
    storageLocation: values.storageLocation,
    storageTemperature: optionalNumberOf(values.storageTemperature),
    weightGrams: optionalNumberOf(values.weightGrams),
    containerType: optionalTextOf(values.containerType),
    storedBy: optionalTextOf(values.storedBy),
    status: values.status,
    testedAt: initial?.testedAt ?? null,
    testResult: initial?.testResult ?? null,
    testLab: initial?.testLab ?? null,
    disposedAt: initial?.disposedAt ?? null,
    disposalReason: initial?.disposalReason ?? null,
    notes: optionalTextOf(values.notes),
    createdAt: initial?.createdAt ?? now,
  };
}

/** A scanned text among the loaded batches: by id first, then by batch number. */
export function findScannedBatch<B extends Pick<ProductionBatch, "id" | "batchNumber">>(
  text: string,
  batches: readonly B[],
): B | null {
  const key = text.trim();
  if (key === "") return null;
  return batches.find((b) => b.id === key) ?? batches.find((b) => b.batchNumber === key) ?? null;
}

/** The refusal of a typed id that another sample already has, or null when it is free. */
export async function takenIdMessage(
  id: string,
  lookup: (id: string) => Promise<Pick<SampleBank, "sampleNumber"> | null>,
): Promise<string | null> {
  const existing = await lookup(id);
  return existing ? `ID "${id}" sudah dipakai oleh sampel "${existing.sampleNumber}". Pakai ID berbeda.` : null;
}

/**
 * Saves a new sample unless its id is taken; an edit is written as it is. Returns the refusal,
 * or null once written.
 */
export async function saveSample(
  record: NewSampleBank,
  isEdit: boolean,
  lookup: (id: string) => Promise<Pick<SampleBank, "sampleNumber"> | null>,
  write: (record: NewSampleBank) => Promise<unknown>,
): Promise<string | null> {
  if (!isEdit) {
    const taken = await takenIdMessage(record.id, lookup);
    if (taken) return taken;
  }
  await write(record);
  return null;
}
