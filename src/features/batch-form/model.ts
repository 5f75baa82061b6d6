import { HOLDING_MS, type BatchStatus, type ProductionBatch } from "@/entities/production-batch";
import { displayName, type Staff } from "@/entities/staff";
import { COMPLIANCE } from "@/shared/constants";
import { INVALID_INPUT as INVALID } from "@/shared/lib/form-schema";

export type TriChoice = "" | "true" | "false";

/** The form's values as the inputs hold them (text). */
export interface BatchFormValues {
  finalTemperature: string;
  actualPortions: string;
  appearanceCheck: TriChoice;
  tasteCheck: TriChoice;
  cookLeadId: string;
  cookTeam: string;
  notes: string;
}

export const FIELD_ORDER: readonly (keyof BatchFormValues)[] = [
  "finalTemperature",
  "actualPortions",
  "appearanceCheck",
  "tasteCheck",
  "cookLeadId",
  "cookTeam",
  "notes",
];

/** A sensory choice: "true" passed, "false" failed, anything else not yet assessed. */
export function parseTriBool(value: string | null | undefined): boolean | null {
  if (value === "true") return true;
  if (value === "false") return false;
  return null;
}

const triChoice = (value: boolean | null): TriChoice => (value === null ? "" : value ? "true" : "false");

/** Values of a fresh opening of the form for this batch. */
export function formValuesOf(batch: ProductionBatch): BatchFormValues {
  return {
    finalTemperature: String(batch.finalTemperature ?? 0),
    actualPortions: String(batch.actualPortions ?? batch.plannedPortions),
    appearanceCheck: triChoice(batch.appearanceCheck),
    tasteCheck: triChoice(batch.tasteCheck),
    cookLeadId: batch.cookLeadId ?? "",
    cookTeam: batch.cookTeam ?? "",
    notes: batch.notes ?? "",
  };
}

/** The typed number; an empty field counts as 0 as the form has always read it. */
export function temperatureOf(text: string): number {
  const trimmed = text.trim();
  return trimmed === "" ? 0 : Number(trimmed);
}

// The temperature input steps by 0.1; 78.55 is off its grid.
const onTenthGrid = (value: number) => Math.abs(Math.round(value * 10) - value * 10) < 1e-6;

/**
 * Field errors in form order. The capture also refuses an empty or 0 temperature: the field
 * starts at 0, so saving it would record a CCP-3 measurement that was never taken.
 */
export function validateBatchForm(
  values: BatchFormValues,
  capture: boolean,
): Partial<Record<keyof BatchFormValues, string>> {
  const errors: Partial<Record<keyof BatchFormValues, string>> = {};
  const temp = temperatureOf(values.finalTemperature);
  if (!Number.isFinite(temp)) errors.finalTemperature = INVALID;
  else if (temp < 0) errors.finalTemperature = "Suhu tidak boleh negatif";
  else if (temp > 200) errors.finalTemperature = "Suhu di luar batas wajar";
  else if (!onTenthGrid(temp)) errors.finalTemperature = INVALID;
  else if (capture && temp === 0) errors.finalTemperature = "Suhu inti wajib diisi";

  const portionsText = values.actualPortions.trim();
  const portions = Number(portionsText);
  if (portionsText === "" || !Number.isFinite(portions)) errors.actualPortions = INVALID;
  else if (portions < 0) errors.actualPortions = "Porsi tidak boleh negatif";
  else if (!Number.isInteger(portions)) errors.actualPortions = INVALID;
  return errors;
}

const textOrNull = (text: string) => (text.trim() === "" ? null : text);

/**
 * The record to save: the batch as the form opened it plus the seven values. The capture moves
 * it to HOLDING and stamps the end of cooking and the holding window, each only when still
 * empty, so an existing deadline never moves; the QC edit keeps status and stamps.
 */
export function buildBatchRecord(
  batch: ProductionBatch,
  values: BatchFormValues,
  transitionTo: BatchStatus | undefined,
  now: Date,
): ProductionBatch {
  const next: ProductionBatch = {
    ...batch,
    finalTemperature: temperatureOf(values.finalTemperature),
    actualPortions: Number(values.actualPortions.trim()),
    appearanceCheck: parseTriBool(values.appearanceCheck),
    tasteCheck: parseTriBool(values.tasteCheck),
    cookLeadId: values.cookLeadId === "" ? null : values.cookLeadId,
    cookTeam: textOrNull(values.cookTeam),
    notes: textOrNull(values.notes),
    status: transitionTo ?? batch.status,
    updatedAt: now,
  };
  if (transitionTo === "HOLDING") {
    next.actualCompletedAt = batch.actualCompletedAt ?? now;
    next.holdingTimeStart = batch.holdingTimeStart ?? now;
    next.holdingTimeDeadline = batch.holdingTimeDeadline ?? new Date(now.getTime() + HOLDING_MS);
  }
  return next;
}

export type TempState = "none" | "low" | "ok";

/** The live indicator under the temperature field. */
export function temperatureState(text: string): TempState {
  const t = temperatureOf(text);
  if (!Number.isFinite(t) || t <= 0) return "none";
  return t < COMPLIANCE.COOK_CORE_TEMP_MIN ? "low" : "ok";
}

export interface CookOption {
  value: string;
  label: string;
}

/** Cooks and assistant cooks whatever their status, in the list's order. */
export function cookLeadOptions(staff: readonly Staff[]): CookOption[] {
  return staff
    .filter((s) => s.role === "KOKI" || s.role === "ASISTEN_KOKI")
    .map((s) => ({ value: s.id, label: `${displayName(s)} (${s.role})` }));
}
