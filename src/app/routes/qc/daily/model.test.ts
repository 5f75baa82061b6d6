import { describe, expect, it } from "vitest";
import type { QcLog } from "@/entities/qc-log";
import { historyRow, qcStats, qcSubtitle } from "./model";

const log = (patch: Partial<QcLog> = {}): QcLog => ({
  id: "QC-1",
  date: new Date(2026, 4, 8, 7, 5),
  type: "HYGIENE_KITCHEN",
  performedBy: "staff-rina",
  performedAt: new Date(2026, 4, 8, 7, 5),
  checklist: JSON.stringify([{ question: "a", passed: true, notes: "" }]),
  itemsTotal: 5,
  itemsPassed: 5,
  itemsFailed: 0,
  overallPassed: true,
  correctiveActions: null,
  signedByName: "Rina Marlina",
  signedDigitalSignature: null,
  notes: null,
  createdAt: new Date(2026, 4, 8, 7, 5),
  ...patch,
});

describe("QC statistics and subtitle", () => {
  it.each([
    {
      name: "no records",
      passed: [],
      stats: { total: 0, passed: 0, failed: 0, rate: 0 },
      subtitle: "Belum ada checklist hari ini · 6 jenis checklist tersedia",
    },
    {
      name: "2 passed, 1 failed",
      passed: [true, true, false],
      stats: { total: 3, passed: 2, failed: 1, rate: 67 },
      subtitle: "3 checklist · 2 lulus · 1 gagal · pass rate 67%",
    },
    {
      name: "1 passed of 8 (12.5 → 13)",
      passed: [true, false, false, false, false, false, false, false],
      stats: { total: 8, passed: 1, failed: 7, rate: 13 },
      subtitle: "8 checklist · 1 lulus · 7 gagal · pass rate 13%",
    },
  ])("$name", ({ passed, stats, subtitle }) => {
    const s = qcStats(passed.map((p) => ({ overallPassed: p })));
    expect(s).toEqual(stats);
    expect(qcSubtitle(false, s)).toBe(subtitle);
    expect(qcSubtitle(true, s)).toBe("Memuat data checklist…");
  });
});

describe("history rows", () => {
  it.each([
    { name: "clean", patch: {}, items: "5/5", tone: "brand", line: "1 item", passed: true },
    {
      name: "with a failure",
      patch: { itemsPassed: 5, itemsTotal: 6, itemsFailed: 1, overallPassed: false },
      items: "5/6",
      tone: "warning",
      line: "1 item",
      passed: false,
    },
    {
      name: "checklist not JSON",
      patch: { checklist: "{oops" },
      items: "5/5",
      tone: "brand",
      line: null,
      passed: true,
    },
    {
      name: "checklist an object",
      patch: { checklist: '{"a":1}' },
      items: "5/5",
      tone: "brand",
      line: null,
      passed: true,
    },
    { name: "checklist empty list", patch: { checklist: "[]" }, items: "5/5", tone: "brand", line: null, passed: true },
  ])("$name", ({ patch, items, tone, line, passed }) => {
    const row = historyRow(log(patch));
    expect(row).toMatchObject({
      items,
      itemsTone: tone,
      itemLine: line,
      passed,
      type: "Higiene Dapur",
      signer: "Rina Marlina",
    });
    expect(row.when).toMatch(/^08 Mei,? 07[.:]05$/);
  });
});
