import type { NewRecord } from "@/shared/lib/record-repository";

export const QC_LOG_TYPES = [
  "HYGIENE_KITCHEN",
  "HYGIENE_STAFF",
  "INGREDIENT_RECEIVING",
  "COOKING_PROCESS",
  "PACKAGING",
  "STORAGE_TEMP",
] as const;
export type QcLogType = (typeof QC_LOG_TYPES)[number];

/** One answered question of a checklist. */
export interface ChecklistItem {
  question: string;
  passed: boolean;
  notes?: string;
  photo?: string;
}

/** One completed checklist. */
export interface QcLog {
  id: string;
  date: Date;
  type: QcLogType;
  performedBy: string;
  performedAt: Date;
  /** JSON array of ChecklistItem. */
  checklist: string;
  itemsTotal: number;
  itemsPassed: number;
  itemsFailed: number;
  overallPassed: boolean;
  correctiveActions: string | null;
  signedByName: string;
  signedDigitalSignature: string | null;
  notes: string | null;
  createdAt: Date;
}

/** `createdAt` keeps the given value (else now). */
export type NewQcLog = NewRecord<QcLog>;

/** Table qc_log_photos: typed only, nothing reads or writes it. */
export interface QcLogPhoto {
  id: string;
  qcLogId: string;
  photoUrl: string;
  itemReference: string | null;
  caption: string | null;
}

export type NewQcLogPhoto = QcLogPhoto;
