import type { DbAdapter } from "@/shared/db";
import { DEMO_STAFF, hourPlus, seedIfEmpty } from "@/shared/lib/demo-seed";
import { bulkUpsertSamples, countSamples } from "../api/repository";
import type { NewSampleBank, SampleStatus } from "../model/types";

type Row = [
  id: string,
  sampleNumber: string,
  batchId: string,
  recipeId: string,
  storedHour: number,
  expiresHour: number,
  temperature: number,
  grams: number,
  status: SampleStatus,
  location: string,
];

// prettier-ignore
const SAMPLES: Row[] = [
  ["SMP-20260508-001", "SAMPLE-20260508-001", "BTC-20260508-001", "R-001", -2, 22, 3.5, 250, "STORED", "Chiller Sampel Rak 1"],
  ["SMP-20260508-002", "SAMPLE-20260508-002", "BTC-20260508-002", "R-005", -2, 22, 3.5, 200, "STORED", "Chiller Sampel Rak 1"],
  ["SMP-20260507-001", "SAMPLE-20260507-001", "BTC-20260507-001", "R-001", -26, -2, 3.8, 250, "EXPIRED", "Chiller Sampel Rak 2"],
];

export function demoSamples(now: Date): NewSampleBank[] {
  return SAMPLES.map(
    ([
      id,
      sampleNumber,
      batchId,
      recipeId,
      stored,
      expires,
      storageTemperature,
      weightGrams,
      status,
      storageLocation,
    ]) => ({
      id,
      sampleNumber,
      batchId,
      recipeId,
      storedAt: hourPlus(now, stored),
      expiresAt: hourPlus(now, expires),
      storageLocation,
      storageTemperature,
      weightGrams,
      containerType: "Wadah kaca steril bertutup",
      storedBy: DEMO_STAFF.qcOfficer,
      status,
      testedAt: null,
      testResult: null,
      testLab: null,
      disposedAt: null,
      disposalReason: null,
      notes: null,
      createdAt: now,
    }),
  );
}

export function seedSamplesIfEmpty(adapter?: DbAdapter, knownCount?: number): Promise<void> {
  return seedIfEmpty({
    count: () => knownCount ?? countSamples(adapter),
    rows: demoSamples,
    write: (rows) => bulkUpsertSamples(rows, adapter),
    message: (rows) => `[seed] inserted ${rows.length} demo sample bank entries`,
  });
}
