import { describe, expect, it } from "vitest";
import type { Distribution } from "@/entities/distribution";
import type { Incident } from "@/entities/incident";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { ProductionBatch } from "@/entities/production-batch";
import type { QcLog } from "@/entities/qc-log";
import type { SampleBank } from "@/entities/sample-bank";
import { collectEvents, latestEvents, type FeedRecords } from "./model";

const at = (h: number) => new Date(Date.parse("2026-05-08T12:00:00+07:00") + h * 3_600_000);
const none: FeedRecords = { distributions: [], stocks: [], qcLogs: [], samples: [], batches: [], incidents: [] };
const line = (r: Partial<FeedRecords>) =>
  collectEvents({ ...none, ...r }).map((e) => `${e.lead} ${e.bold} | ${e.detail}`);

describe("activity feed", () => {
  it("words each source as the feed shows it, numbers as plain values", () => {
    expect(
      line({
        distributions: [
          {
            id: "1",
            status: "CONFIRMED",
            actualArrival: at(-1),
            distributionNumber: "D-1",
            portionsSent: 2480,
            temperatureAtArrival: 62,
          } as Distribution,
          {
            id: "2",
            status: "CONFIRMED",
            actualArrival: at(-1),
            distributionNumber: "D-2",
            portionsSent: 80,
            temperatureAtArrival: 0,
          } as Distribution,
          {
            id: "3",
            status: "CONFIRMED",
            actualArrival: null,
            distributionNumber: "D-3",
            portionsSent: 80,
          } as Distribution,
          {
            id: "4",
            status: "ISSUE",
            actualArrival: null,
            updatedAt: at(-2),
            distributionNumber: "D-4",
            issueDescription: null,
          } as Distribution,
        ],
        stocks: [
          {
            stock: { id: "s", qualityCheckPassed: true, initialQuantity: 1250.5, unit: "kg", receivedAt: at(-3) },
          } as StockWithRefs,
          {
            stock: { id: "t", qualityCheckPassed: false, initialQuantity: 5, unit: "kg", receivedAt: at(-3) },
          } as StockWithRefs,
        ],
        qcLogs: [
          {
            id: "q",
            overallPassed: false,
            itemsFailed: 2,
            itemsPassed: 8,
            itemsTotal: 10,
            signedByName: "Rina",
            performedAt: at(-4),
          } as QcLog,
        ],
        samples: [
          {
            id: "m",
            sampleNumber: "SMP-1",
            storageLocation: "",
            storedAt: at(-5),
            expiresAt: new Date(2026, 4, 9, 7, 30),
          } as SampleBank,
        ],
        batches: [
          {
            id: "b",
            status: "COMPLETED",
            actualCompletedAt: at(-6),
            batchNumber: "B-1",
            actualPortions: null,
            plannedPortions: 1300,
            finalTemperature: 78.25,
          } as ProductionBatch,
        ],
        incidents: [
          {
            id: "i",
            severity: "HIGH",
            incidentNumber: "INC-1",
            description: "y".repeat(200),
            reportedAt: at(-7),
          } as Incident,
        ],
      }),
    ).toEqual([
      "Konfirmasi distribusi diterima D-1 | 2480 porsi · suhu 62.0°C",
      "Konfirmasi distribusi diterima D-2 | 80 porsi",
      "Stok masuk — 1250.5 kg | — · QC ✓",
      "QC Gagal 2/10 item | Ditandatangani Rina",
      "Sample bank disimpan SMP-1 | Chiller · Exp 9 Mei 07:30",
      "Batch produksi selesai B-1 | 1300 porsi · suhu inti 78.3°C",
      `Insiden HIGH: INC-1 | ${"y".repeat(60)}…`,
      "Distribusi bermasalah D-4 | Cek detail",
    ]);
  });

  it("keeps the six newest, equal times in collection order", () => {
    const incidents = [0, 1, 2, 3, 4, 5, 6, 7].map(
      (n) =>
        ({
          id: `i${n}`,
          severity: "LOW",
          incidentNumber: `I-${n}`,
          description: "",
          reportedAt: at(n < 4 ? -1 : -n),
        }) as Incident,
    );
    expect(latestEvents({ ...none, incidents }).map((e) => e.bold)).toEqual(["I-0", "I-1", "I-2", "I-3", "I-4", "I-5"]);
  });
});
