import type { NewRecord } from "@/shared/lib/record-repository";

export const SAMPLE_STATUSES = ["STORED", "TESTED", "DISCARDED", "EXPIRED"] as const;
export type SampleStatus = (typeof SAMPLE_STATUSES)[number];

/** One retained food sample of a batch. */
export interface SampleBank {
  id: string;
  sampleNumber: string;
  batchId: string;
  recipeId: string;
  storedAt: Date;
  /** End of the retention period. */
  expiresAt: Date;
  storageLocation: string;
  /** °C. */
  storageTemperature: number | null;
  weightGrams: number | null;
  containerType: string | null;
  /** Staff id. */
  storedBy: string | null;
  status: SampleStatus;
  testedAt: Date | null;
  testResult: string | null;
  testLab: string | null;
  disposedAt: Date | null;
  disposalReason: string | null;
  notes: string | null;
  createdAt: Date;
}

/** `createdAt` keeps the given value (else now); status defaults to STORED. */
export type NewSampleBank = NewRecord<SampleBank, "status">;
