import { describe, expect, it } from "vitest";
import type { DailyMenuWithRecipe } from "@/entities/daily-menu";
import type { Distribution, DistStatus } from "@/entities/distribution";
import type { Incident } from "@/entities/incident";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { Photo } from "@/entities/photo";
import type { BatchStatus, ProductionBatch } from "@/entities/production-batch";
import type { QcLog } from "@/entities/qc-log";
import type { Recipe } from "@/entities/recipe";
import type { SampleBank } from "@/entities/sample-bank";
import type { Supplier } from "@/entities/supplier";
import type { Transaction } from "@/entities/transaction";
import {
  batchFixture,
  distributionFixture,
  incidentFixture,
  menuFixture,
  photoFixture,
  qcLogFixture,
  sampleFixture,
  transactionFixture,
} from "@/test-support/kitchen-fixtures";
import { recipeFixture, stockFixture, supplierFixture } from "@/test-support/master-record-fixtures";
import {
  complianceChecks,
  complianceSummary,
  dailyReportInput,
  incidentReportInput,
  incidentSelection,
  manifestRows,
  proteinKindsOf,
  weekBounds,
  type ComplianceRecords,
  type ReportRecords,
} from "./model";

// Friday 8 May 2026, 12:00 in Jakarta.
const NOW = new Date(2026, 4, 8, 12, 0);
const H = 3_600_000;
const ago = (hours: number) => new Date(NOW.getTime() - hours * H);
const stamp = { createdAt: NOW, updatedAt: NOW };

const batch = (id: string, status: BatchStatus, p: Partial<ProductionBatch> = {}): ProductionBatch =>
  ({ ...batchFixture(id, { scheduledStartAt: ago(5), ...p }), status, ...stamp }) as ProductionBatch;
const delivery = (id: string, status: DistStatus, p: Partial<Distribution> = {}): Distribution =>
  ({ ...distributionFixture(id, p), status, portionsRejected: 0, ...stamp }) as Distribution;
const sample = (id: string, p: Partial<SampleBank> = {}): SampleBank =>
  ({ ...sampleFixture(id, p), status: "STORED", createdAt: NOW }) as SampleBank;
const incident = (id: string, p: Partial<Incident> = {}): Incident =>
  ({ ...incidentFixture(id), status: "OPEN", reportSubmittedToBgn: false, ...stamp, ...p }) as Incident;
const recipe = (p: Partial<Recipe>): Recipe => ({ ...recipeFixture("R", p), ...stamp }) as Recipe;
const menu = (daysAgo: number, r?: Recipe): DailyMenuWithRecipe => ({
  menu: {
    ...menuFixture(`M${daysAgo}`, { date: ago(daysAgo * 24) }),
    status: "DRAFT",
    ...stamp,
  } as DailyMenuWithRecipe["menu"],
  ...(r ? { recipe: r } : {}),
});
const lot = (id: string, cost: number, local: boolean | null, receivedAt = new Date(2026, 4, 2)): StockWithRefs => ({
  stock: {
    ...stockFixture(id, "ING", { totalCost: cost, receivedAt }),
    status: "AVAILABLE",
    ...stamp,
  } as StockWithRefs["stock"],
  ...(local === null ? {} : { supplier: { ...supplierFixture(`S-${id}`), isLocalUMKM: local } as Supplier }),
});
const expense = (id: string, method: Transaction["paymentMethod"], date = new Date(2026, 4, 3)): Transaction =>
  ({ ...transactionFixture(id, { paymentMethod: method, date }), createdAt: NOW }) as Transaction;
const qc = (id: string, performedAt: Date): QcLog =>
  ({ ...qcLogFixture(id, { performedAt }), createdAt: NOW }) as QcLog;
const photo = (id: string, entity: string, uploadedAt = ago(1)): Photo =>
  ({ ...photoFixture(id, { sourceModule: "DISTRIBUTION", sourceEntityId: entity }), uploadedAt }) as Photo;

const empty: ComplianceRecords = {
  samples: [],
  batches: [],
  distributions: [],
  stocks: [],
  transactions: [],
  qcLogs: [],
  photos: [],
  menus: [],
  incidents: [],
};
/** The check at position n (1-based, as the checklist numbers them). */
const check = (n: number, records: Partial<ComplianceRecords>) =>
  complianceChecks({ ...empty, ...records }, NOW)[n - 1];

describe("compliance checks", () => {
  it("pass eight of ten on empty data, failing only QC days and protein variety", () => {
    const checks = complianceChecks(empty, NOW);
    expect(checks.map((c) => [c.item, c.ok, c.detail])).toEqual([
      ["Bank sampel ≥24 jam", true, "Belum ada sampel aktif"],
      ["Holding time ≤4 jam", true, "0 pelanggaran minggu ini"],
      ["Suhu hot box ≥60°C saat sampai", true, "Belum ada pengiriman tercatat"],
      ["UMKM lokal ≥75%", true, "Belum ada pembelian bulan ini"],
      ["Cashless ≥90%", true, "Belum ada transaksi bulan ini"],
      ["QC harian terdokumentasi", false, "0/7 hari · 0 checklist tercatat"],
      ["Foto bukti distribusi", true, "Belum ada distribusi hari ini"],
      ["AKG menu ≥90%", true, "Belum ada menu minggu ini"],
      ["Variasi protein ≥5 jenis/2-mgg", false, "0 jenis dalam 14 hari (0 menu)"],
      ["Insiden HIGH/CRITICAL didokumentasi <24j", true, "0 insiden HIGH/CRITICAL dalam 7 hari"],
    ]);
    expect(complianceSummary(checks)).toEqual({ passing: 8, total: 10, failing: 2, allOk: false });
  });

  it.each([
    ["held 23.9 h", { storedAt: ago(23.9), expiresAt: ago(1) }, true],
    ["held 23.8 h and expired", { storedAt: ago(23.8), expiresAt: ago(1) }, false],
    ["held 2 h, not yet expired", { storedAt: ago(2), expiresAt: new Date(NOW.getTime() + H) }, true],
  ])("a stored sample %s → on time %s", (_, fields, ok) => {
    const c = check(1, {
      samples: [
        sample("S1", fields),
        { ...sample("S2", { storedAt: ago(1), expiresAt: ago(0.5) }), status: "DISCARDED" },
      ],
    });
    expect(c.ok).toBe(ok);
    expect(c.detail).toBe(`${ok ? 1 : 0}/1 sampel aktif tepat waktu`);
  });

  it.each([
    [
      "HOLDING past its deadline by a minute",
      batch("B", "HOLDING", { holdingTimeDeadline: new Date(NOW.getTime() - 60_000) }),
      false,
    ],
    [
      "DISTRIBUTING before its deadline",
      batch("B", "DISTRIBUTING", { holdingTimeDeadline: new Date(NOW.getTime() + 60_000) }),
      true,
    ],
    ["HOLDING without a deadline", batch("B", "HOLDING"), true],
    [
      "COMPLETED after 4 h 1 min of holding",
      batch("B", "COMPLETED", {
        holdingTimeDeadline: ago(1),
        holdingTimeStart: ago(6),
        actualCompletedAt: new Date(ago(6).getTime() + 241 * 60_000),
      }),
      false,
    ],
    [
      "COMPLETED after exactly 4 h of holding",
      batch("B", "COMPLETED", { holdingTimeDeadline: ago(1), holdingTimeStart: ago(6), actualCompletedAt: ago(2) }),
      true,
    ],
    [
      "HOLDING past its deadline but scheduled 8 days ago",
      batch("B", "HOLDING", { scheduledStartAt: ago(8 * 24), holdingTimeDeadline: ago(1) }),
      true,
    ],
  ])("holding: %s → ok %s", (_, b, ok) => {
    const c = check(2, { batches: [b] });
    expect(c.ok).toBe(ok);
    expect(c.detail).toBe(
      ok
        ? b.scheduledStartAt!.getTime() < ago(7 * 24).getTime()
          ? "0 pelanggaran minggu ini"
          : "0 pelanggaran 1 batch 7 hari terakhir"
        : "1 batch lewat deadline",
    );
  });

  it.each([
    [19, 20, true, "Avg 60.0°C · 19/20 pengiriman"],
    [18, 20, false, "Avg 59.9°C · 18/20 pengiriman"],
  ])("hot box: %i of %i at ≥ 60 °C → ok %s", (hot, total, ok, detail) => {
    // Passing ones at 60.1, cold ones at 58.1: the average rounds to one decimal.
    const list = Array.from({ length: total }, (_, i) =>
      delivery(`D${i}`, i % 2 ? "DELIVERED" : "CONFIRMED", { temperatureAtArrival: i < hot ? 60.1 : 58.1 }),
    );
    // Neither a cold ISSUE delivery nor an unmeasured one counts.
    list.push(delivery("X1", "ISSUE", { temperatureAtArrival: 58 }), delivery("X2", "DELIVERED"));
    const c = check(3, { distributions: list });
    expect([c.ok, c.detail]).toEqual([ok, detail]);
  });

  it.each([
    ["75 % local", [lot("A", 3_000_000, true), lot("B", 1_000_000, false)], true, "75% bulan berjalan (2 batch)"],
    [
      "74.5 % local, without decimals",
      [lot("A", 745, true), lot("B", 255, null)],
      false,
      "75% bulan berjalan (2 batch)",
    ],
    ["last month only", [lot("A", 1000, false, new Date(2026, 3, 30))], true, "Belum ada pembelian bulan ini"],
  ])("UMKM by lot value: %s", (_, stocks, ok, detail) => {
    const c = check(4, { stocks });
    expect([c.ok, c.detail]).toEqual([ok, detail]);
  });

  it("cashless by expense count, whatever the amounts", () => {
    const txns = [
      ...Array.from({ length: 9 }, (_, i) => expense(`T${i}`, "TRANSFER")),
      { ...expense("BIG", "CASH"), amount: 99_000_000 },
      { ...expense("IN", "CASH"), type: "INCOME" as const },
      expense("OLD", "CASH", new Date(2026, 3, 28)),
    ];
    const c = check(5, { transactions: txns });
    expect([c.ok, c.detail]).toEqual([true, "90% bulan berjalan (9/10 transaksi)"]);
  });

  it("QC counts distinct local days over the last 7 days", () => {
    // 23:30 and 00:30 on consecutive days are two days; the 8-day-old log does not count.
    const logs = [
      qc("A", new Date(2026, 4, 6, 23, 30)),
      qc("B", new Date(2026, 4, 7, 0, 30)),
      qc("C", new Date(2026, 4, 7, 9)),
      qc("D", ago(8 * 24)),
    ];
    expect(check(6, { qcLogs: logs }).detail).toBe("2/7 hari · 3 checklist tercatat");
    const week = Array.from({ length: 7 }, (_, i) => qc(`W${i}`, ago(i * 24 + 1)));
    expect(check(6, { qcLogs: week }).ok).toBe(true);
  });

  it("photo evidence: today's deliveries named by today's distribution photos", () => {
    const today = (id: string) => delivery(id, "PLANNED", { scheduledArrival: new Date(2026, 4, 8, 10) });
    const c = check(7, {
      distributions: [
        today("D1"),
        today("D2"),
        delivery("OLD", "CONFIRMED", { scheduledArrival: new Date(2026, 4, 7, 10) }),
      ],
      photos: [photo("P1", "D1"), photo("P2", "D2", new Date(2026, 4, 7, 20)), photo("P3", "OLD")],
    });
    expect([c.ok, c.detail]).toEqual([false, "1/2 distribusi terdokumentasi hari ini"]);
  });

  it("AKG: a menu without a recipe fails", () => {
    const c = check(8, {
      menus: [menu(1, recipe({ akgPercentage: 90 })), menu(2), menu(9, recipe({ akgPercentage: 10 }))],
    });
    expect([c.ok, c.detail]).toEqual([false, "1/2 menu minggu ini lulus"]);
  });

  it.each([
    ["Nasi ayam tahu", null, null, [0, 3]],
    ["Nasi goreng", null, '["LELE"]', [2]],
    ["Sop", "Rendang Padang", '["Telur","susu"]', [1, 4, 5]],
    ["Sayur bening", null, null, []],
  ])("protein kinds of %s / %s / %s", (name, cuisine, tags, kinds) => {
    const r = recipe({ name, cuisine, tags });
    expect(proteinKindsOf(`${r.name} ${r.cuisine ?? ""} ${tags ? JSON.parse(tags).join(" ") : ""}`)).toEqual(kinds);
  });

  it("protein variety counts kinds over 14 days of menus", () => {
    const menus = [
      menu(1, recipe({ name: "Ayam goreng tahu" })),
      menu(3, recipe({ name: "Nasi", tags: '["lele"]' })),
      menu(13, recipe({ name: "Sapi lada hitam" })),
      menu(13),
      menu(15, recipe({ name: "Telur dadar" })),
    ];
    expect(check(9, { menus })).toMatchObject({ ok: false, detail: "4 jenis dalam 14 hari (4 menu)" });
    menus.push(menu(2, recipe({ name: "Telur balado" })));
    expect(check(9, { menus }).ok).toBe(true);
  });

  it.each([
    ["HIGH, OPEN, reported 25 h ago", incident("I", { severity: "HIGH", reportedAt: ago(25) }), false],
    ["the same RESOLVED", incident("I", { severity: "HIGH", reportedAt: ago(25), status: "RESOLVED" }), false],
    ["the same CLOSED", incident("I", { severity: "HIGH", reportedAt: ago(25), status: "CLOSED" }), true],
    [
      "the same reported to BGN",
      incident("I", { severity: "HIGH", reportedAt: ago(25), reportSubmittedToBgn: true }),
      true,
    ],
    ["CRITICAL reported 23 h ago", incident("I", { severity: "CRITICAL", reportedAt: ago(23) }), true],
    ["MEDIUM reported 3 days ago", incident("I", { severity: "MEDIUM", reportedAt: ago(72) }), true],
  ])("incidents: %s → ok %s", (_, i, ok) => {
    const c = check(10, { incidents: [i] });
    expect(c.ok).toBe(ok);
    if (!ok) expect(c.detail).toBe("1 aktif lewat SLA · perlu lapor BGN");
  });

  it("windows have lower bounds only: records dated after now count", () => {
    const c = check(8, { menus: [menu(-3, recipe({ akgPercentage: 50 }))] });
    expect(c.detail).toBe("0/1 menu minggu ini lulus");
  });
});

describe("weekly report bounds", () => {
  it.each([
    ["a Sunday", new Date(2026, 4, 10, 15), new Date(2026, 4, 4), new Date(2026, 4, 10, 23, 59, 59, 999)],
    ["a Monday", new Date(2026, 4, 11, 0, 5), new Date(2026, 4, 11), new Date(2026, 4, 17, 23, 59, 59, 999)],
    ["a Friday", NOW, new Date(2026, 4, 4), new Date(2026, 4, 10, 23, 59, 59, 999)],
  ])("on %s", (_, now, start, end) => {
    expect(weekBounds(now)).toEqual({ start, end });
  });
});

describe("incident selection", () => {
  const crit = incident("C", { severity: "CRITICAL" });
  const lows = ["L1", "L2", "L3"].map((id) => incident(id));
  it.each([
    ["serious ones first", [lows[0], crit, lows[1], lows[2]], ["C"], "1 Insiden HIGH/CRITICAL aktif"],
    [
      "else every one not closed, RESOLVED included",
      [
        incident("R1", { status: "RESOLVED" }),
        incident("X", { status: "CLOSED" }),
        incident("R2", { status: "RESOLVED" }),
      ],
      ["R1", "R2"],
      "2 Insiden aktif",
    ],
    [
      "a closed serious one does not count",
      [incident("H", { severity: "HIGH", status: "CLOSED" }), lows[0]],
      ["L1"],
      "1 Insiden aktif",
    ],
    ["none", [incident("X", { status: "CLOSED" })], [], "0 Insiden aktif"],
  ])("%s", (_, list, ids, label) => {
    const s = incidentSelection(list);
    expect(s.list.map((i) => i.id)).toEqual(ids);
    expect(s.label).toBe(label);
  });

  it("the report input holds the selection with every school, batch and delivery by id", () => {
    const records: ReportRecords = {
      profile: null,
      batches: [batch("B1", "COMPLETED")],
      distributions: [{ distribution: delivery("D1", "CONFIRMED") }],
      qcLogs: [],
      samples: [],
      menus: [],
      incidents: [crit, lows[0]],
      stocks: [],
      transactions: [],
      schools: [],
    };
    const input = incidentReportInput(records)!;
    expect(input.incidents).toEqual([crit]);
    expect([...input.batchesById.keys()]).toEqual(["B1"]);
    expect([...input.distributionsById.keys()]).toEqual(["D1"]);
    expect(incidentReportInput({ ...records, incidents: [] })).toBeNull();
  });
});

describe("the manifest and the daily input", () => {
  it("names the periods; the weekly row is the last 7 days, not the report's week", () => {
    const rows = manifestRows(NOW, [incident("A"), incident("B", { status: "CLOSED" })]);
    expect(rows.map((r) => [r.kind, r.period, r.ready])).toEqual([
      ["harian", "8 Mei 2026", true],
      ["mingguan", "01/05/2026 – 08/05/2026", true],
      ["bulanan", "Mei 2026", true],
      ["insiden", "1 insiden aktif", true],
    ]);
    expect(manifestRows(NOW, [])[3]).toMatchObject({ period: "Tidak ada insiden aktif", ready: false });
  });

  it("keeps only today's batches, deliveries and QC logs", () => {
    const at = (h: number) => new Date(2026, 4, 8, h);
    const input = dailyReportInput(
      {
        profile: null,
        batches: [
          batch("T", "SCHEDULED", { scheduledStartAt: at(0) }),
          batch("Y", "SCHEDULED", { scheduledStartAt: ago(12.01) }),
        ],
        distributions: [
          { distribution: delivery("T", "PLANNED", { scheduledArrival: at(23) }) },
          { distribution: delivery("N", "PLANNED", { scheduledArrival: new Date(2026, 4, 9) }) },
        ],
        qcLogs: [qc("T", at(7)), qc("Y", ago(13))],
        samples: [],
        menus: [],
        incidents: [],
        stocks: [],
        transactions: [],
        schools: [],
      },
      NOW,
    );
    expect(input.date).toEqual(new Date(2026, 4, 8));
    expect(
      [input.batches, input.distributions.map((e) => e.distribution), input.qcLogs].map((l) => l.map((r) => r.id)),
    ).toEqual([["T"], ["T"], ["T"]]);
  });
});
