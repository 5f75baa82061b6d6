import { describe, expect, it } from "vitest";
import {
  buildDailyReport,
  buildMonthlyReport,
  buildWeeklyReport,
  monthPeriod,
  purchasesBySupplier,
  qcDays,
  tempCheck,
} from "./model/periodic";
import { buildSpjContent, spjSupplierGroups } from "./model/spj";
import { incidentPage, incidentSummaryRows } from "./model/incident";
import { fileDateStamp, fmtDateLong, fmtPct, fmtShare, fmtTime, fmtWeekdayDayMonth, fileCode } from "./lib/format";
import type { PeriodicReport, TableBlock } from "./model/types";
import {
  at,
  batch,
  distribution,
  incident,
  menu,
  noRecords,
  profile,
  qcLog,
  recipe,
  sample,
  stock,
  supplier,
  txn,
} from "./test/fixtures";

// The stored per-portion figures a scored recipe carries.
const SCORED = {
  caloriesPerPortion: 650,
  proteinPerPortion: 25,
  costPerPortion: 11000,
  meetsAKG: true,
  akgPercentage: 95,
};
const WEEK = { periodStart: at(2026, 5, 4), periodEnd: at(2026, 5, 10, 23, 59, 59, 999) };
const summary = (r: PeriodicReport) => Object.fromEntries(r.blocks[0].kind === "summary" ? r.blocks[0].rows : []);
const table = (r: PeriodicReport, heading: string) =>
  r.blocks.find((b): b is TableBlock => b.kind === "table" && b.heading.startsWith(heading));
const mandate = (r: PeriodicReport, name: string) =>
  table(r, "Pemenuhan")?.body.find((row) => String(row[0]).startsWith(name));

describe("format helpers", () => {
  it.each([
    ["half up where toFixed rounds down", fmtPct(78.85), "78.9%"],
    ["one decimal with a point", fmtPct(82.5), "82.5%"],
    ["share of nothing", fmtShare(5, 0), "0.0%"],
    ["PDF time", fmtTime(at(2026, 5, 8, 14, 30)), "14.30"],
    ["long date", fmtDateLong(at(2026, 5, 7)), "7 Mei 2026"],
    ["web view short month", fmtWeekdayDayMonth(at(2026, 8, 3)), "Sen, 03 Agu"],
    ["local stamp just after midnight", fileDateStamp(at(2026, 5, 8, 0, 30)), "20260508"],
    ["unsafe code characters", fileCode(profile({ code: 'A/B:C*?"<>|\\' })), "A_B_C_______"],
    ["no profile", fileCode(null), "SPPG"],
  ])("%s", (_name, actual, expected) => {
    expect(actual).toBe(expected);
  });

  it.each([
    [60, 60, "60.0°C OK"],
    [75, 75, "75.0°C OK"],
    [59.95, 60, "60.0°C X"],
    [null, 60, "—"],
  ])("temperature %s against %s", (value, min, expected) => {
    expect(tempCheck(value, min)).toBe(expected);
  });
});

describe("daily report", () => {
  it("counts planned portions only for a completed batch without a count; schools are deliveries", () => {
    const r = buildDailyReport({
      date: at(2026, 5, 8),
      profile: null,
      batches: [
        batch("a", { status: "COMPLETED", plannedPortions: 300, costPerPortion: 10000.5 }),
        batch("b", { status: "SCHEDULED", plannedPortions: 200 }),
        batch("c", { status: "COMPLETED", plannedPortions: 100, actualPortions: 90, costPerPortion: null }),
      ],
      distributions: [
        distribution("1", { status: "DELIVERED", portionsSent: 100, portionsReceived: 95, schoolId: "S1" }),
        distribution("2", { status: "CONFIRMED", portionsSent: 50, schoolId: "S1" }),
        distribution("3", { status: "ISSUE", portionsSent: 70 }),
      ],
      qcLogs: [],
    });
    expect(summary(r)).toEqual({
      "Porsi Diproduksi": "390 / 600",
      "Porsi Terdistribusi": "145",
      "Sekolah Dilayani": "2 / 3",
      "Biaya Rata-rata/Porsi": "Rp 5.000",
      "Batch Selesai": "2 / 3",
      "QC Lulus": "0 / 0",
    });
    expect(r.fileName).toBe("Laporan-Harian-SPPG-20260508.pdf");
    expect(table(r, "Checklist QC")).toBeUndefined();
  });

  it("with nothing has only the summary", () => {
    const r = buildDailyReport({ date: at(2026, 5, 8), batches: [], distributions: [], qcLogs: [] });
    expect(r.blocks).toHaveLength(1);
    expect(summary(r)["Biaya Rata-rata/Porsi"]).toBe("—");
  });
});

describe("weekly report", () => {
  it("takes a record at periodEnd, drops one a millisecond later", () => {
    const r = buildWeeklyReport({
      ...noRecords(),
      ...WEEK,
      batches: [
        batch("in", { scheduledStartAt: WEEK.periodEnd, actualPortions: 10 }),
        batch("out", { scheduledStartAt: new Date(WEEK.periodEnd.getTime() + 1), actualPortions: 99 }),
        batch("planned", { scheduledStartAt: WEEK.periodStart, plannedPortions: 7 }),
      ],
    });
    expect(summary(r)["Total Porsi Diproduksi"]).toBe("17 porsi");
  });

  it.each([
    ["19 of 20 deliveries warm enough", 19, "COMPLIANT"],
    ["18 of 20", 18, "PERLU CEK"],
  ])("hot box: %s", (_n, warm, status) => {
    const distributions = Array.from({ length: 20 }, (_, i) =>
      distribution(String(i), {
        status: "DELIVERED",
        scheduledArrival: at(2026, 5, 8, 10),
        temperatureAtArrival: i < warm ? 60 : 59.9,
      }),
    );
    const r = buildWeeklyReport({ ...noRecords({ distributions }), ...WEEK });
    expect(mandate(r, "Suhu Hot Box")).toEqual(["Suhu Hot Box >=60 C", `${warm}/20 sekolah lulus`, status]);
  });

  it("UMKM at exactly 75 % passes, just under fails; the total is the unrounded grouping", () => {
    const local = supplier("S1", "Tani", true);
    const r = buildWeeklyReport({
      ...noRecords({ stocks: [stock("1", 749.99, local), stock("2", 250.0133), stock("3", null)] }),
      ...WEEK,
    });
    const row = mandate(r, "UMKM Lokal");
    expect(row?.[2]).toBe("PERLU CEK");
    const exact = buildWeeklyReport({
      ...noRecords({ stocks: [stock("1", 750_000, local), stock("2", 250_000)] }),
      ...WEEK,
    });
    expect(mandate(exact, "UMKM Lokal")).toEqual(["UMKM Lokal >=75%", "75.0% dari total Rp 1.000.000", "COMPLIANT"]);
    expect(summary(exact)["Pembelian dari UMKM Lokal"]).toBe("Rp 750.000 (75.0%)");
    // Shown as 75.0 % but just under the mandate.
    expect(String(row?.[1])).toBe("75.0% dari total Rp 1.000,003");
  });

  it("QC logs at 23:30 and 00:30 are two days; seven days comply", () => {
    const two = [
      qcLog("a", { performedAt: at(2026, 5, 5, 23, 30) }),
      qcLog("b", { performedAt: at(2026, 5, 6, 0, 30) }),
    ];
    expect(qcDays(two)).toBe(2);
    const week = Array.from({ length: 7 }, (_, i) => qcLog(String(i), { performedAt: at(2026, 5, 4 + i, 7) }));
    const r = buildWeeklyReport({ ...noRecords({ qcLogs: week }), ...WEEK });
    expect(mandate(r, "QC Harian")).toEqual(["QC Harian Terdokumentasi", "7/7 hari · total 7 checklist", "COMPLIANT"]);
  });

  it("a menu without a recipe fails the nutrition row; the menu table prints dashes", () => {
    const r = buildWeeklyReport({
      ...noRecords({ menus: [menu("m1", at(2026, 5, 4), recipe("R1", SCORED)), menu("m2", at(2026, 5, 5), null)] }),
      ...WEEK,
    });
    expect(mandate(r, "AKG Menu")).toEqual(["AKG Menu >=90%", "1/2 menu lulus", "PERLU CEK"]);
    expect(table(r, "Menu Mingguan")?.body).toEqual([
      ["Sen, 04 Mei", "Resep R1", 100, "650", "25.0g", "95% OK", "Rp 11.000"],
      ["Sel, 05 Mei", "—", 100, "—", "—", "—", "—"],
    ]);
  });

  it("samples are not limited to the week; holding end equal to start is no violation", () => {
    const r = buildWeeklyReport({
      ...noRecords({
        samples: [
          sample("old", { storedAt: at(2026, 4, 1), expiresAt: at(2026, 4, 4) }),
          sample("x", { status: "DISCARDED" }),
        ],
        batches: [
          batch("h", {
            status: "COMPLETED",
            scheduledStartAt: at(2026, 5, 5),
            holdingTimeStart: at(2026, 5, 5, 9),
            actualCompletedAt: at(2026, 5, 5, 9),
          }),
        ],
      }),
      ...WEEK,
    });
    expect(mandate(r, "Bank Sampel")).toEqual(["Bank Sampel >=24 jam", "1/1 aktif tepat waktu", "COMPLIANT"]);
    expect(mandate(r, "Holding Time")).toEqual(["Holding Time <=4 jam", "0 pelanggaran (1 batch)", "COMPLIANT"]);
  });

  it("cashless at 90.0 % complies; incidents print codes", () => {
    const transactions = Array.from({ length: 10 }, (_, i) =>
      txn(String(i), { date: at(2026, 5, 6), paymentMethod: i === 0 ? "CASH" : "QRIS" }),
    );
    const r = buildWeeklyReport({
      ...noRecords({
        transactions,
        incidents: [
          incident("1", {
            incidentNumber: "INC-1",
            severity: "HIGH",
            type: "HYGIENE" as never,
            reportedAt: at(2026, 5, 4, 9),
          }),
        ],
      }),
      ...WEEK,
    });
    expect(mandate(r, "Cashless")).toEqual(["Cashless >=90%", "90.0% (9/10)", "COMPLIANT"]);
    expect(table(r, "Insiden Tercatat")?.body).toEqual([["INC-1", "HYGIENE", "HIGH", "OPEN", "BELUM", "04 Mei"]]);
  });

  it("groups purchases by supplier name, the type from the group's first lot", () => {
    const groups = purchasesBySupplier([
      stock("1", 100, supplier("A", "Tani Jaya", false)),
      stock("2", 500, supplier("B", "Tani Jaya", true)),
      stock("3", 300),
    ]);
    expect(groups).toEqual([
      { name: "Tani Jaya", isLocalUMKM: false, spend: 600, lots: 2 },
      { name: "(tanpa supplier)", isLocalUMKM: false, spend: 300, lots: 1 },
    ]);
  });
});

describe("monthly report", () => {
  it("runs from the 1st 00:00 to the last day 23:59:59", () => {
    const { start, end, days } = monthPeriod(at(2026, 2, 14));
    expect([start, end, days]).toEqual([at(2026, 2, 1), at(2026, 2, 28, 23, 59, 59), 28]);
  });

  it.each([
    [2026, 2, 25, "PERLU CEK"],
    [2026, 2, 26, "COMPLIANT"],
    [2026, 4, 27, "COMPLIANT"],
    [2026, 5, 27, "PERLU CEK"],
    [2026, 5, 28, "COMPLIANT"],
  ])("QC days %i-%i: %i documented days → %s", (y, mo, documented, status) => {
    const qcLogs = Array.from({ length: documented }, (_, i) => qcLog(String(i), { performedAt: at(y, mo, i + 1, 7) }));
    const r = buildMonthlyReport({ ...noRecords({ qcLogs }), month: at(y, mo, 10) });
    expect(mandate(r, "QC Harian")?.[2]).toBe(status);
  });

  it("limits samples to the month, prints the UMKM ratio alone and recaps incidents", () => {
    const r = buildMonthlyReport({
      ...noRecords({
        samples: [sample("april", { storedAt: at(2026, 4, 30), expiresAt: at(2026, 5, 1) })],
        stocks: [stock("1", 800, supplier("A", "Tani", true)), stock("2", 200)],
        transactions: [txn("i", { type: "INCOME", amount: 1000 }), txn("e", { amount: 400.5 })],
        incidents: [incident("1", { reportedAt: at(2026, 5, 31, 23, 59, 59), reportSubmittedToBgn: true })],
      }),
      month: at(2026, 5, 8),
    });
    expect(mandate(r, "Bank Sampel")?.[1]).toBe("— belum ada sampel");
    expect(mandate(r, "UMKM Lokal")?.[1]).toBe("80.0%");
    expect(summary(r)).toMatchObject({
      Periode: "31 hari operasi",
      "Total Pendapatan": "Rp 1.000",
      "Total Pengeluaran": "Rp 401",
      "Insiden Tercatat": "1 insiden",
    });
    expect(table(r, "Pengeluaran per Kategori")?.body).toEqual([["PEMBELIAN_BAHAN", 1, "Rp 401", "100.0%"]]);
    expect(table(r, "Recap Insiden")?.body.at(-1)).toEqual(["Dilapor BGN", "1/1"]);
    expect(r.fileName).toBe("Laporan-Bulanan-SPPG-1101-024-202605.pdf");
  });
});

describe("incident report", () => {
  it("sums the summary and labels the detail", () => {
    const list = [
      incident("1", { severity: "HIGH", affectedStudentCount: 12, reportSubmittedToBgn: true }),
      incident("2", { status: "RESOLVED", affectedStudentCount: null }),
    ];
    expect(incidentSummaryRows(list)).toEqual([
      ["Total Insiden", "2 insiden"],
      ["Severity", "LOW 1 · MEDIUM 0 · HIGH 1 · CRITICAL 0"],
      ["Status", "OPEN 1 · INVESTIGATING 0 · RESOLVED 1 · CLOSED 0"],
      ["Total Siswa Terdampak", "12 siswa"],
      ["Dilapor BGN", "1/2 insiden"],
    ]);
    const page = incidentPage(list[0], {
      incidents: list,
      schoolsById: new Map(),
      batchesById: new Map([["B1", { batchNumber: "BATCH-1" }]]),
      distributionsById: new Map(),
      periodLabel: "x",
    });
    expect(Object.fromEntries(page.details)).toMatchObject({
      "Tipe Insiden": "Keluhan Rasa",
      "Siswa Terdampak": "12 siswa",
      "Lapor BGN": "YA (tanggal tidak tercatat)",
      "Selesai (Closed)": "—",
    });
    expect(page.investigation).toEqual([]);
  });
});

describe("SPJ", () => {
  const sups = [
    { id: "S1", name: "Tani", isLocalUMKM: true },
    { id: "S2", name: "Grosir", isLocalUMKM: false },
  ];
  const MAY = {
    periodStart: at(2026, 5, 1),
    periodEnd: at(2026, 5, 31, 23, 59, 59),
    periodLabel: "Mei 2026",
    suppliers: sups,
  };

  it("groups purchases by supplier id: unknown ids apart, no supplier together", () => {
    const { groups } = spjSupplierGroups(
      [
        txn("1", { supplierId: "GONE-1", amount: 10 }),
        txn("2", { supplierId: "GONE-2", amount: 20 }),
        txn("3", { supplierId: null, amount: 5 }),
        txn("4", { supplierId: null, amount: 5 }),
        txn("5", { supplierId: "S1", amount: 1 }),
      ],
      sups,
    );
    expect(groups.map((g) => [g.name, g.count, g.total])).toEqual([
      ["(tanpa supplier)", 1, 20],
      ["(tanpa supplier)", 1, 10],
      ["(tanpa supplier)", 2, 10],
      ["Tani", 1, 1],
    ]);
  });

  it("cashless 90.0 % passes, UMKM 75.0 % passes, and an expense at periodEnd counts", () => {
    const transactions = [
      ...Array.from({ length: 9 }, (_, i) => txn(`q${i}`, { category: "GAJI", paymentMethod: "QRIS" })),
      txn("cash", {
        transactionNumber: "TXN-cash",
        category: "PEMBELIAN_BAHAN",
        paymentMethod: "CASH",
        supplierId: "S2",
        amount: 25,
        date: MAY.periodEnd,
      }),
      txn("umkm", { category: "PEMBELIAN_BAHAN", paymentMethod: "TRANSFER", supplierId: "S1", amount: 75 }),
      txn("june", { date: at(2026, 6, 1) }),
    ];
    transactions.splice(0, 1, txn("q0", { category: "GAJI", paymentMethod: "CASH" }));
    const c = buildSpjContent({ ...MAY, transactions });
    expect(c.body?.summary[3]).toEqual(["Rasio cashless", "81.8% ✗ Di bawah target (target ≥90%)"]);
    expect(c.body?.umkmLine).toBe(
      "Rasio pembelian UMKM lokal: 75.0% ✓ (target Juknis ≥75%) — UMKM Rp 75 dari total Rp 100",
    );
    expect(c.body?.lines.at(-1)?.[1]).toBe("TXN-cash");

    const ten = Array.from({ length: 10 }, (_, i) =>
      txn(String(i), { category: "GAJI", paymentMethod: i ? "EWALLET" : null }),
    );
    expect(buildSpjContent({ ...MAY, transactions: ten }).body?.summary[3][1]).toBe("90.0% ✓ Lulus (target ≥90%)");
  });

  it("zero amounts give 0.0 % shares; only income is the Nihil document", () => {
    const zero = buildSpjContent({ ...MAY, transactions: [txn("z", { amount: 0, supplierId: "S1" })] });
    expect(zero.body?.categories[0][3]).toBe("0.0%");
    expect(zero.body?.umkmLine).toMatch(/^Rasio pembelian UMKM lokal: 0\.0% ✗/);
    const nihil = buildSpjContent({ ...MAY, profile: null, transactions: [txn("i", { type: "INCOME" })] });
    expect(nihil.body).toBeNull();
    expect(nihil.fileName).toBe("SPJ-SPPG-20260501.pdf");
  });

  it("without purchases has no supplier table", () => {
    const c = buildSpjContent({ ...MAY, transactions: [txn("g", { category: "GAJI" })] });
    expect([c.body?.suppliers, c.body?.umkmLine, c.body?.lines.length]).toEqual([null, null, 1]);
  });
});
