import type { ChecklistItem, NewQcLog, QcLogType } from "@/entities/qc-log";
import { generateEntityId } from "@/shared/lib/ids";
import { optionalTextOf } from "@/shared/lib/form-schema";
import { TEMPLATES } from "./templates";

export const QC_FORM_ID = "qc-form";
export const CORRECTIVE_ACTION_TEXT = "Perlu corrective action — lihat item gagal";

/** One answered question as the form holds and stores it: never a photo, notes "" when none. */
export interface QcFormItem {
  question: string;
  passed: boolean;
  notes: string;
}

export interface QcFormValues {
  type: QcLogType;
  performedBy: string;
  signedByName: string;
  notes: string;
}

export const QC_FORM_START: QcFormValues = {
  type: "HYGIENE_KITCHEN",
  performedBy: "",
  signedByName: "",
  notes: "",
};

/** A kind's questions, every one passed and without a note. */
export function freshItems(type: QcLogType): QcFormItem[] {
  return TEMPLATES[type].map((question) => ({ question, passed: true, notes: "" }));
}

/** Passed and failed items; the checklist passes only without failures. */
export function itemCounts(items: readonly Pick<QcFormItem, "passed">[]) {
  const passed = items.filter((i) => i.passed).length;
  const failed = items.length - passed;
  return { total: items.length, passed, failed, overallPassed: failed === 0 };
}

/** The one refusal a save can meet, signer first; null when the checklist may be saved. */
export function qcFormError(values: Pick<QcFormValues, "performedBy" | "signedByName">): string | null {
  if (values.signedByName.trim() === "") return "Nama penandatangan wajib diisi";
  if (values.performedBy.trim() === "") return "Petugas wajib diisi";
  return null;
}

/**
 * The checklist as stored: one instant for its date, its time and its creation, the names as
 * typed, the items exactly {question, passed, notes}.
 */
export function buildQcRecord(
  values: QcFormValues,
  items: readonly QcFormItem[],
  now: Date = new Date(),
): NewQcLog & { createdAt: Date } {
  const counts = itemCounts(items);
  const checklist: ChecklistItem[] = items.map(({ question, passed, notes }) => ({ question, passed, notes }));
  return {
    id: generateEntityId("QC", { now: () => now }),
    date: now,
    type: values.type,
    performedBy: values.performedBy,
    performedAt: now,
    checklist: JSON.stringify(checklist),
    itemsTotal: counts.total,
    itemsPassed: counts.passed,
    itemsFailed: counts.failed,
    overallPassed: counts.overallPassed,
    correctiveActions: counts.failed > 0 ? CORRECTIVE_ACTION_TEXT : null,
    signedByName: values.signedByName,
    signedDigitalSignature: null,
    notes: optionalTextOf(values.notes),
    createdAt: now,
  };
}
