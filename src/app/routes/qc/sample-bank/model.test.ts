import { describe, expect, it } from "vitest";
import type { SampleBank, SampleStatus } from "@/entities/sample-bank";
import { holdingCell, sampleLabel, sampleStats, sampleSubtitle, temperatureCell, weightLine } from "./model";

const NOW = new Date("2026-05-08T12:00:00+07:00");
const minutes = (m: number) => new Date(NOW.getTime() + m * 60_000);
const at = (status: SampleStatus, expiresInMin: number) => ({ status, expiresAt: minutes(expiresInMin) });

describe("sample figures and the holding cell", () => {
  it.each([
    { name: "30 min before expiry", s: at("STORED", 30), cell: { text: "Boleh dibuang", tone: "red" }, ready: false },
    { name: "exactly at expiry", s: at("STORED", 0), cell: { text: "Boleh dibuang", tone: "red" }, ready: true },
    { name: "expired 5 h ago", s: at("STORED", -300), cell: { text: "Boleh dibuang", tone: "red" }, ready: true },
    { name: "3 h 59 left", s: at("STORED", 239), cell: { text: "3j lagi", tone: "amber" }, ready: false },
    { name: "1 h left", s: at("STORED", 60), cell: { text: "1j lagi", tone: "amber" }, ready: false },
    { name: "4 h 10 left", s: at("STORED", 250), cell: { text: "4j lagi", tone: "green" }, ready: false },
    { name: "TESTED past expiry", s: at("TESTED", -60), cell: null, ready: false },
    { name: "EXPIRED", s: at("EXPIRED", -60), cell: null, ready: false },
    { name: "DISCARDED", s: at("DISCARDED", -60), cell: null, ready: false },
  ])("$name", ({ s, cell, ready }) => {
    expect(holdingCell(s, NOW)).toEqual(cell);
    expect(sampleStats([s], NOW).ready).toBe(ready ? 1 : 0);
  });

  it("counts all, stored, expired and ready over a mixed list", () => {
    const list = [at("STORED", 30), at("STORED", -1), at("STORED", 600), at("EXPIRED", -60), at("TESTED", -60)];
    const stats = sampleStats(list, NOW);
    expect(stats).toEqual({ total: 5, active: 3, expired: 1, ready: 1 });
    expect(sampleSubtitle(false, stats)).toBe("5 sampel · 3 aktif (≥24j retention) · Juknis 2026 §7.1");
    expect(sampleSubtitle(true, stats)).toBe("Memuat data sampel…");
  });
});

describe("temperature and weight cells", () => {
  it.each([
    [5, { text: "5.0°C", tone: "brand" }],
    [5.1, { text: "5.1°C", tone: "warning" }],
    [4, { text: "4.0°C", tone: "brand" }],
    [3.25, { text: "3.3°C", tone: "brand" }],
    [-18, { text: "-18.0°C", tone: "brand" }],
    [null, null],
  ])("%s °C", (temp, cell) => {
    expect(temperatureCell(temp)).toEqual(cell);
  });

  it.each([
    [{ weightGrams: 250, containerType: "Wadah kaca" }, "250g · Wadah kaca"],
    [{ weightGrams: 250, containerType: null }, "250g · plastik"],
    [{ weightGrams: 0, containerType: "Wadah kaca" }, null],
    [{ weightGrams: null, containerType: "Wadah kaca" }, null],
  ])("%j → %s", (s, line) => {
    expect(weightLine(s)).toBe(line);
  });
});

describe("the sample label", () => {
  const sample: SampleBank = {
    id: "SMP-1",
    sampleNumber: "SAMPLE-1",
    batchId: "BTC-20260508-001",
    recipeId: "R-001",
    storedAt: new Date("2026-05-08T10:05:00+07:00"),
    expiresAt: new Date("2026-05-09T10:05:00+07:00"),
    storageLocation: "Chiller 2 · Rak A",
    storageTemperature: 4,
    weightGrams: 250,
    containerType: null,
    storedBy: null,
    status: "STORED",
    testedAt: null,
    testResult: null,
    testLab: null,
    disposedAt: null,
    disposalReason: null,
    notes: null,
    createdAt: NOW,
  };

  it("carries the recipe, the rows and the window title", () => {
    const label = sampleLabel({ sample, recipe: { name: "Nasi Ayam Kecap" } as never }, NOW);
    expect(label).toMatchObject({
      title: "BANK SAMPEL",
      subtitle: "Nasi Ayam Kecap",
      tag: "SAMPLE",
      primary: "SAMPLE-1",
      docTitle: "Label SAMPLE-1",
    });
    expect(label.rows).toEqual([
      { label: "Batch ID", value: "BTC-20260508-001" },
      { label: "Disimpan", value: "8 Mei 2026 10:05" },
      { label: "Expired", value: "9 Mei 2026 10:05" },
      { label: "Lokasi", value: "Chiller 2 · Rak A" },
      { label: "Suhu", value: "4°C" },
      { label: "Wadah", value: "—" },
    ]);
    expect(label.footer).toBe(`Juknis SORVEL §7.1 · retention 24j · ${NOW.toLocaleString("id-ID")}`);
  });

  it("falls back to the sample number and dashes", () => {
    const label = sampleLabel({ sample: { ...sample, storageTemperature: null } }, NOW);
    expect(label.subtitle).toBe("SAMPLE-1");
    expect(label.rows.find((r) => r.label === "Suhu")?.value).toBe("—");
  });
});
