import { describe, expect, test } from "vitest";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { ProductionBatch } from "@/entities/production-batch";
import type { Distribution } from "@/entities/distribution";
import type { SampleBank } from "@/entities/sample-bank";
import type { Incident } from "@/entities/incident";
import { buildTraceIndex, searchTraceIndex, traceSearchView, type TraceRecords } from "./search";

const day = (d: number) => new Date(2026, 4, d);

const lot = (id: string, lotNo: string, ingredient?: string, supplier?: string): StockWithRefs =>
  ({
    stock: { id, batchNumber: lotNo, remainingQuantity: 12.5, unit: "kg", receivedAt: day(7) },
    ingredient: ingredient ? { name: ingredient } : undefined,
    supplier: supplier ? { name: supplier } : undefined,
  }) as StockWithRefs;
const batch = (id: string, no: string, recipeId: string, actual: number | null = null): ProductionBatch =>
  ({
    id,
    batchNumber: no,
    recipeId,
    plannedPortions: 500,
    actualPortions: actual,
    status: "COMPLETED",
  }) as ProductionBatch;
const dist = (id: string, no: string, schoolId: string, driverId: string | null): Distribution =>
  ({
    id,
    distributionNumber: no,
    schoolId,
    driverId,
    portionsSent: 320,
    status: "DELIVERED",
    scheduledArrival: day(8),
  }) as Distribution;
const sample = (id: string, no: string, batchId: string): SampleBank =>
  ({ id, sampleNumber: no, batchId, status: "STORED", expiresAt: day(9) }) as SampleBank;
const incident = (id: string, no: string, description: string): Incident =>
  ({ id, incidentNumber: no, description, severity: "HIGH", status: "OPEN" }) as Incident;

const RECORDS: TraceRecords = {
  stocks: [lot("S1", "LOT-BR-0501", "Beras Medium", "Tani Makmur"), lot("S2", "lot-ay-7", undefined, undefined)],
  batches: [batch("PB-9", "BATCH-0508-01", "RCP-AYAM", 480)],
  distributions: [dist("D1", "DIST-0508-01", "SD-001", "staff-dedi")],
  samples: [sample("SB1", "SMP-0508-01", "PB-9")],
  incidents: [incident("I1", "INC-0508-01", "Siswa mual setelah makan siang")],
};
const index = buildTraceIndex(RECORDS);
const titles = (q: string) => searchTraceIndex(index, q).map((h) => h.title);

describe("traceability search", () => {
  test.each([
    ["lot number in capitals", "LOT-BR", ["LOT-BR-0501 · Beras Medium"]],
    ["lot number in lower case matches an upper-case one", "lot-br-0501", ["LOT-BR-0501 · Beras Medium"]],
    ["ingredient and supplier names", "makmur", ["LOT-BR-0501 · Beras Medium"]],
    ["surrounding blanks are trimmed", "  beras  ", ["LOT-BR-0501 · Beras Medium"]],
    ["batch by recipe id", "rcp-ayam", ["BATCH-0508-01"]],
    // The batch's own id is no batch field; the sample carries it as its batch id.
    ["batch id finds the sample only", "pb-9", ["SMP-0508-01"]],
    ["distribution by school and by driver", "sd-001", ["DIST-0508-01"]],
    ["driver id", "dedi", ["DIST-0508-01"]],
    ["incident by description", "mual", ["INC-0508-01"]],
    [
      "kinds in order: lots, batches, deliveries, samples, incidents",
      "0508-01",
      ["BATCH-0508-01", "DIST-0508-01", "SMP-0508-01", "INC-0508-01"],
    ],
    ["a single letter finds nothing", "a", []],
    ["a blank and a letter finds nothing", " a", []],
  ])("%s", (_, q, expected) => {
    expect(titles(q)).toEqual(expected);
  });

  test("subtitles: missing names as dashes, long dates, stored codes", () => {
    const subs = Object.fromEntries(
      [...searchTraceIndex(index, "lot-ay"), ...searchTraceIndex(index, "0508-01")].map((h) => [
        h.kind,
        [h.title, h.subtitle],
      ]),
    );
    expect(subs).toEqual({
      stock: ["lot-ay-7 · —", "12.5 kg · supplier — · diterima 7 Mei 2026"],
      batch: ["BATCH-0508-01", "480 porsi · status COMPLETED"],
      distribution: ["DIST-0508-01", "320 porsi · status DELIVERED · 8 Mei 2026"],
      sample: ["SMP-0508-01", "Status STORED · expires 9 Mei 2026"],
      incident: ["INC-0508-01", "HIGH · OPEN · Siswa mual setelah makan siang…"],
    });
  });

  test("a batch without actual portions shows the planned ones", () => {
    const idx = buildTraceIndex({ ...RECORDS, batches: [batch("B", "BATCH-X", "R")] });
    expect(searchTraceIndex(idx, "batch-x")[0].subtitle).toBe("500 porsi · status COMPLETED");
  });

  test("an incident description is cut at 60 characters, and a short one still ends with …", () => {
    const long = "x".repeat(59) + "yz tail";
    const idx = buildTraceIndex({
      ...RECORDS,
      incidents: [incident("A", "INC-A", long), incident("B", "INC-B", "Pendek")],
    });
    const [a, b] = searchTraceIndex(idx, "inc-");
    expect(a.subtitle).toBe(`HIGH · OPEN · ${"x".repeat(59)}y…`);
    expect(b.subtitle).toBe("HIGH · OPEN · Pendek…");
  });

  test("31 matches list 30, lots first", () => {
    const many: TraceRecords = {
      stocks: Array.from({ length: 20 }, (_, i) => lot(`S${i}`, `HIT-LOT-${i}`, "Telur")),
      batches: Array.from({ length: 5 }, (_, i) => batch(`B${i}`, `HIT-B-${i}`, "R")),
      distributions: [],
      samples: Array.from({ length: 6 }, (_, i) => sample(`X${i}`, `HIT-S-${i}`, "B")),
      incidents: [],
    };
    const hits = searchTraceIndex(buildTraceIndex(many), "hit-");
    expect(hits).toHaveLength(30);
    expect(hits.slice(0, 20).every((h) => h.kind === "stock")).toBe(true);
    expect(hits.map((h) => h.kind).filter((k) => k === "sample")).toHaveLength(5);
    expect(new Set(hits.map((h) => h.key)).size).toBe(30);
  });

  test.each([
    ["", "prompt"],
    ["a", "prompt"],
    // Decided on the typed length: the blank counts, though the search itself needs 2 letters.
    [" a", "none"],
    ["zz", "none"],
    ["lot", "hits"],
  ])("view for %j is %s", (typed, kind) => {
    expect(traceSearchView(typed, searchTraceIndex(index, typed)).kind).toBe(kind);
  });
});
