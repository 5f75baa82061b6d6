import type { NewRecord } from "@/shared/lib/record-repository";

export const DIST_STATUSES = [
  "PLANNED",
  "PREPARING",
  "IN_TRANSIT",
  "DELIVERED",
  "CONFIRMED",
  "ISSUE",
  "CANCELLED",
] as const;
export type DistStatus = (typeof DIST_STATUSES)[number];

/** One delivery of a batch to one school, with the receipt check at the school. */
export interface Distribution {
  id: string;
  distributionNumber: string;
  batchId: string;
  schoolId: string;
  scheduledDeparture: Date;
  scheduledArrival: Date;
  actualDeparture: Date | null;
  actualArrival: Date | null;
  /** Staff id. */
  driverId: string | null;
  vehicleNumber: string | null;
  thermalBoxIds: string | null;
  portionsSent: number;
  portionsReceived: number | null;
  portionsRejected: number;
  /** °C. */
  temperatureAtArrival: number | null;
  packagingIntact: boolean | null;
  appearanceAcceptable: boolean | null;
  receivedByName: string | null;
  receivedByRole: string | null;
  receivedBySignature: string | null;
  status: DistStatus;
  issueDescription: string | null;
  notes: string | null;
  createdAt: Date;
  updatedAt: Date;
}

/** `createdAt` keeps the given value (else now); `updatedAt` is set to now. */
export type NewDistribution = NewRecord<Distribution, "status" | "portionsRejected">;
