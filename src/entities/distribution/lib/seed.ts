import type { DbAdapter } from "@/shared/db";
import { DEMO_STAFF, hourPlus, seedIfEmpty } from "@/shared/lib/demo-seed";
import { bulkUpsertDistributions, countDistributions } from "../api/repository";
import type { NewDistribution } from "../model/types";

// The eight demo schools in their order, with their student counts as the portions sent.
const SCHOOLS: [schoolId: string, portions: number][] = [
  ["SDN-1101-003", 290],
  ["SDN-1101-007", 330],
  ["SDN-1101-009", 250],
  ["SDN-1101-011", 220],
  ["SDN-1101-012", 280],
  ["SDN-1101-018", 320],
  ["SDN-1101-024", 300],
  ["MTS-1101-003", 410],
];

// Arrived deliveries: receiver and temperature at arrival (°C); the fourth arrived too cold.
const ARRIVED: [receiver: string, temperature: number][] = [
  ["Nurhayati", 62],
  ["Zulkifli Amri", 63],
  ["Rosmawati", 64],
  ["Muhammad Yusuf", 58],
];

const ISSUE_TEXT = "Suhu drop ke 58°C saat tiba, di bawah threshold 60°C";

export function demoDistributions(now: Date): NewDistribution[] {
  return SCHOOLS.map(([schoolId, portions], i): NewDistribution => {
    const n = String(i + 1).padStart(3, "0");
    const base = {
      id: `DST-20260508-${n}`,
      distributionNumber: `DIST-20260508-${n}`,
      batchId: "BTC-20260508-001",
      schoolId,
      scheduledDeparture: hourPlus(now, -1),
      scheduledArrival: hourPlus(now, 0),
      portionsSent: portions,
      portionsRejected: 0,
      thermalBoxIds: null,
      receivedBySignature: null,
      notes: null,
      createdAt: now,
      updatedAt: now,
    };
    const arrived = ARRIVED[i];
    if (!arrived) {
      return {
        ...base,
        actualDeparture: null,
        actualArrival: null,
        driverId: DEMO_STAFF.secondDriver,
        vehicleNumber: "BL 8127 KC",
        portionsReceived: null,
        temperatureAtArrival: null,
        packagingIntact: null,
        appearanceAcceptable: null,
        receivedByName: null,
        receivedByRole: null,
        status: "PLANNED",
        issueDescription: null,
      };
    }
    const [receiver, temperature] = arrived;
    const issue = temperature < 60;
    return {
      ...base,
      actualDeparture: hourPlus(now, -1),
      actualArrival: hourPlus(now, -0.5),
      driverId: DEMO_STAFF.firstDriver,
      vehicleNumber: "BL 8124 KC",
      portionsReceived: portions,
      temperatureAtArrival: temperature,
      packagingIntact: true,
      appearanceAcceptable: true,
      receivedByName: receiver,
      receivedByRole: "Kepala Sekolah",
      status: issue ? "ISSUE" : "CONFIRMED",
      issueDescription: issue ? ISSUE_TEXT : null,
    };
  });
}

export function seedDistributionsIfEmpty(adapter?: DbAdapter, knownCount?: number): Promise<void> {
  return seedIfEmpty({
    count: () => knownCount ?? countDistributions(adapter),
    rows: demoDistributions,
    write: (rows) => bulkUpsertDistributions(rows, adapter),
    message: (rows) => `[seed] inserted ${rows.length} demo distributions`,
  });
}
