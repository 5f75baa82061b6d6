import { describe, expect, test } from "vitest";
import type { School } from "@/entities/sekolah";
import {
  storedBatch,
  storedDistribution,
  storedIncident,
  storedMenu,
  storedProfile,
  storedQcLog,
  storedRecipe,
  storedSample,
  storedStock,
  storedSupplier,
  storedTransaction,
} from "@/test-support/stored-fixtures";
import {
  computeDashboard,
  greetingTitle,
  menuCard,
  referenceTimes,
  todaysMenu,
  trendChange,
  trendGeometry,
  type DashboardLists,
} from "./model";

// Wednesday 13 May 2026, 10:00 local (Asia/Jakarta in the test run).
const NOW = new Date(2026, 4, 13, 10, 0);
const T = referenceTimes(NOW);
const at = (dayOffset: number, h = 9, mi = 0) => new Date(2026, 4, 13 + dayOffset, h, mi);
const HOUR = 3_600_000;

const none: DashboardLists = {
  profile: null,
  batches: [],
  distributions: [],
  stocks: [],
  qcLogs: [],
  samples: [],
  schools: [],
  incidents: [],
  transactions: [],
};
const run = (over: Partial<DashboardLists>, times = T) => computeDashboard({ ...none, ...over }, times);
const item = (r: ReturnType<typeof run>, label: string) => r.status.find((s) => s.label === label);
const kpi = (r: ReturnType<typeof run>, label: string) => r.kpis.find((k) => k.label === label);
const mandate = (r: ReturnType<typeof run>, label: string) => r.mandates.find((m) => m.label === label);
const school = (id: string, status: School["status"] = "AKTIF") => ({ id, status }) as School;

describe("greeting", () => {
  test.each([
    [10, 59, "Selamat pagi"],
    [11, 0, "Selamat siang"],
    [14, 59, "Selamat siang"],
    [15, 0, "Selamat sore"],
    [18, 0, "Selamat malam"],
    [0, 30, "Selamat pagi"],
  ])("%i:%i → %s", (h, m, text) => {
    expect(greetingTitle(new Date(2026, 4, 13, h, m), null)).toBe(text);
  });

  test("the head's first two words; blanks and a missing name", () => {
    expect(greetingTitle(NOW, "Ir.  Siti Rahmawati Lubis")).toBe("Selamat pagi, Ir. Siti");
    expect(greetingTitle(NOW, "Budi")).toBe("Selamat pagi, Budi");
    expect(greetingTitle(NOW, "  ")).toBe("Selamat pagi");
  });
});

describe("today's production", () => {
  test.each([
    ["COMPLETED with actual 0 adds 0", { status: "COMPLETED", actualPortions: 0 }, 0],
    ["COMPLETED without actual adds the plan", { status: "COMPLETED", actualPortions: null }, 300],
    ["IN_PROGRESS without actual adds 0", { status: "IN_PROGRESS", actualPortions: null }, 0],
    ["HOLDING with an actual count adds it", { status: "HOLDING", actualPortions: 280 }, 280],
  ] as const)("%s", (_, over, produced) => {
    const r = run({ batches: [storedBatch("B1", { scheduledStartAt: at(0, 5), plannedPortions: 300, ...over })] });
    expect(item(r, "Produksi")?.value).toBe(`${produced}/300 porsi`);
    expect(kpi(r, "Porsi Diproduksi")).toMatchObject({ value: String(produced), unit: "/ 300" });
  });

  test("only batches scheduled on today's local date count; target and dot from the share", () => {
    const r = run({
      batches: [
        storedBatch("B1", {
          scheduledStartAt: at(0, 0, 0),
          plannedPortions: 1000,
          actualPortions: 960,
          status: "COMPLETED",
        }),
        storedBatch("B2", { scheduledStartAt: at(1, 0, 0), plannedPortions: 9000, actualPortions: 9000 }),
        storedBatch("B3", { scheduledStartAt: at(-1, 23, 59), plannedPortions: 9000, actualPortions: 9000 }),
        storedBatch("B4", { scheduledStartAt: null, plannedPortions: 9000, actualPortions: 9000 }),
      ],
    });
    expect(item(r, "Produksi")).toEqual({ label: "Produksi", dot: "green", value: "960/1.000 porsi" });
    expect(kpi(r, "Porsi Diproduksi")?.progressLabel).toBe("Target tercapai 96%");
  });

  test("a plan of 0 takes the capacity; no capacity either reads 'Belum ada batch'", () => {
    const batches = [storedBatch("B1", { scheduledStartAt: at(0), plannedPortions: 0, actualPortions: 600 })];
    const withCap = run({ batches, profile: storedProfile({ capacity: 1200 }) });
    expect(item(withCap, "Produksi")).toMatchObject({ dot: "amber", value: "600/1.200 porsi" });
    const without = run({ batches, profile: storedProfile({ capacity: 0 }) });
    expect(item(without, "Produksi")).toMatchObject({ dot: "gray", value: "Belum ada batch" });
    expect(kpi(without, "Porsi Diproduksi")).toMatchObject({ progress: 0, progressLabel: "Belum ada batch hari ini" });
  });

  test("cost per portion: mean over today's completed batches, missing counting 0", () => {
    const r = run({
      batches: [
        storedBatch("B1", { scheduledStartAt: at(0), status: "COMPLETED", costPerPortion: 12_000.4 }),
        storedBatch("B2", { scheduledStartAt: at(0), status: "COMPLETED", costPerPortion: null }),
        storedBatch("B3", { scheduledStartAt: at(0), status: "HOLDING", costPerPortion: 99_000 }),
      ],
    });
    expect(kpi(r, "Biaya per Porsi")).toMatchObject({ value: "Rp 6.000", sub: "Avg 2 batch selesai" });
    expect(kpi(run({}), "Biaya per Porsi")).toMatchObject({ value: "—", sub: "Belum ada batch selesai" });
  });
});

describe("today's deliveries", () => {
  test("two deliveries to one school, CONFIRMED and IN_TRANSIT: 1 of 1 served, 1 pending", () => {
    const r = run({
      batches: [storedBatch("B1", { scheduledStartAt: at(0), actualPortions: 400 })],
      distributions: [
        storedDistribution("D1", {
          schoolId: "S1",
          scheduledArrival: at(0, 11),
          status: "CONFIRMED",
          portionsSent: 200,
          portionsReceived: 195,
        }),
        storedDistribution("D2", {
          schoolId: "S1",
          scheduledArrival: at(0, 12),
          status: "IN_TRANSIT",
          portionsSent: 200,
        }),
        storedDistribution("D3", { schoolId: "S9", scheduledArrival: at(1, 11), status: "PLANNED" }),
      ],
    });
    expect(kpi(r, "Sekolah Dilayani")).toMatchObject({ value: "1", unit: "/ 1", sub: "1 sekolah belum konfirmasi" });
    expect(kpi(r, "Terdistribusi")).toMatchObject({ value: "195", progressLabel: "1 sekolah dalam pengiriman" });
    expect(kpi(r, "Terdistribusi")?.progress).toBeCloseTo(48.75);
    expect(r.subtitle).toBe("Operasi rabu berjalan · 1 sekolah masih menunggu konfirmasi");
  });

  test("received portions fall back to sent; all served closes the day", () => {
    const r = run({
      distributions: [
        storedDistribution("D1", {
          schoolId: "S1",
          scheduledArrival: at(0, 11),
          status: "DELIVERED",
          portionsSent: 300,
          portionsReceived: null,
        }),
        storedDistribution("D2", { schoolId: "S2", scheduledArrival: at(0, 11), status: "ISSUE", portionsSent: 300 }),
      ],
    });
    expect(kpi(r, "Terdistribusi")).toMatchObject({ value: "300", progress: 0, progressLabel: "2 jadwal hari ini" });
    expect(kpi(r, "Sekolah Dilayani")).toMatchObject({ value: "1", unit: "/ 2", sub: "Semua sudah dilayani" });
    expect(r.subtitle).toBe("Semua 2 sekolah sudah dilayani — operasi selesai");
  });

  test("no deliveries today: active schools, else a dash", () => {
    const r = run({ schools: [school("S1"), school("S2"), school("S3", "NONAKTIF")] });
    expect(kpi(r, "Sekolah Dilayani")).toMatchObject({ value: "0", unit: "/ 2", sub: "Belum ada distribusi" });
    expect(r.subtitle).toBe("Belum ada distribusi terjadwal hari ini");
    expect(kpi(run({}), "Sekolah Dilayani")?.unit).toBe("/ —");
  });
});

describe("compliance mandates", () => {
  const allPassing: Partial<DashboardLists> = {
    qcLogs: Array.from({ length: 7 }, (_, i) => storedQcLog(`Q${i}`, { performedAt: at(-i, 8) })),
  };

  test("nothing recorded passes everything but the QC days: 83, five of six", () => {
    const r = run({});
    expect(r.mandates.map((m) => [m.label, m.value, m.ok])).toEqual([
      ["Bank sampel", "—", true],
      ["Holding time", "0", true],
      ["UMKM lokal", "—", true],
      ["Cashless", "—", true],
      ["QC harian", "0/7", false],
      ["Suhu hot box", "—", true],
    ]);
    expect([r.passingCount, r.score]).toEqual([5, 83]);
    expect(run(allPassing).score).toBe(100);
  });

  test.each([
    [0, 0],
    [1, 17],
    [2, 33],
    [3, 50],
    [4, 67],
  ])("%i passing give %i", (passing, score) => {
    // Fail mandates from the end of the list: hot box, QC, cashless, UMKM, then holding.
    const fails = 6 - passing;
    const lists: Partial<DashboardLists> = {
      qcLogs: [],
      distributions:
        fails >= 1
          ? [storedDistribution("D1", { scheduledArrival: at(-1), status: "DELIVERED", temperatureAtArrival: 50 })]
          : [],
      transactions:
        fails >= 3 ? [storedTransaction("T1", { type: "EXPENSE", date: at(-1), paymentMethod: "CASH" })] : [],
      stocks: fails >= 4 ? [{ stock: storedStock("L1", { receivedAt: at(-1), totalCost: 100 }) }] : [],
      batches: fails >= 5 ? [storedBatch("B1", { status: "HOLDING", holdingTimeDeadline: at(0, 9) })] : [],
      samples: fails >= 6 ? [storedSample("S1", { storedAt: at(-1, 12), expiresAt: at(0, 9) })] : [],
    };
    expect(run(lists).score).toBe(score);
  });

  test("QC days: distinct local days since now − 7 days; a log at 06:00 local counts for that day", () => {
    const logs = [
      storedQcLog("Q0", { performedAt: at(0, 6) }),
      storedQcLog("Q0b", { performedAt: at(0, 7) }),
      storedQcLog("Q1", { performedAt: at(-1, 6) }),
      storedQcLog("Q7", { performedAt: at(-7, 10) }), // exactly now − 7 days
      storedQcLog("Q8", { performedAt: at(-7, 9, 59) }), // just before the window
    ];
    expect(mandate(run({ qcLogs: logs }), "QC harian")).toMatchObject({ value: "3/7", ok: false });
    const r = run({
      qcLogs: [
        storedQcLog("Q", { performedAt: at(0, 6), overallPassed: false }),
        storedQcLog("P", { performedAt: at(0, 6) }),
      ],
    });
    expect(item(r, "QC harian")).toMatchObject({ dot: "amber", value: "1/2 !" });
    expect(item(run(allPassing), "QC harian")).toMatchObject({ dot: "green", value: "1/1 ✓" });
  });

  test.each([
    ["19 of 20 at 60 °C or more pass", 19, 20, "19/20", true],
    ["18 of 19 fail", 18, 19, "18/19", false],
  ])("hot box: %s", (_, hot, total, value, ok) => {
    const distributions = Array.from({ length: total }, (_, i) =>
      storedDistribution(`D${i}`, {
        scheduledArrival: at(-1),
        status: i % 2 ? "DELIVERED" : "CONFIRMED",
        temperatureAtArrival: i < hot ? 60 : 59.9,
      }),
    );
    // Left out: an ISSUE arrival at 58 °C, one without a temperature and one older than the week.
    distributions.push(
      storedDistribution("X1", { scheduledArrival: at(-1), status: "ISSUE", temperatureAtArrival: 58 }),
      storedDistribution("X2", { scheduledArrival: at(-1), status: "DELIVERED", temperatureAtArrival: null }),
      storedDistribution("X3", { scheduledArrival: at(-8), status: "DELIVERED", temperatureAtArrival: 20 }),
    );
    expect(mandate(run({ distributions }), "Suhu hot box")).toMatchObject({ value, ok });
  });

  test("cashless by number of this month's expenses: 9 of 10 by transfer is 90 %, whatever the amounts", () => {
    const transactions = [
      ...Array.from({ length: 9 }, (_, i) =>
        storedTransaction(`T${i}`, { type: "EXPENSE", date: at(-i), paymentMethod: "TRANSFER", amount: 1 }),
      ),
      storedTransaction("C", { type: "EXPENSE", date: at(-1), paymentMethod: "CASH", amount: 1_000_000_000 }),
      storedTransaction("I", { type: "INCOME", date: at(-1), paymentMethod: "CASH" }),
      storedTransaction("L", { type: "EXPENSE", date: new Date(2026, 3, 30, 23, 59), paymentMethod: "CASH" }),
    ];
    expect(mandate(run({ transactions }), "Cashless")).toMatchObject({ value: "90%", ok: true });
  });

  test("UMKM by this month's receipt value: 3,000,000 of 4,000,000 is 75 %; last month left out", () => {
    const umkm = storedSupplier("SUP-U", { isLocalUMKM: true });
    const other = storedSupplier("SUP-O", { isLocalUMKM: false });
    const stocks = [
      { stock: storedStock("L1", { receivedAt: new Date(2026, 4, 1), totalCost: 3_000_000 }), supplier: umkm },
      { stock: storedStock("L2", { receivedAt: at(-1), totalCost: 1_000_000 }), supplier: other },
      { stock: storedStock("L3", { receivedAt: new Date(2026, 3, 30, 23), totalCost: 50_000_000 }), supplier: other },
    ];
    const r = run({ stocks });
    expect(mandate(r, "UMKM lokal")).toMatchObject({ value: "75%", ok: true });
    expect(item(r, "UMKM lokal")).toMatchObject({ dot: "green", value: "75% · target ≥75%" });
    const low = run({ stocks: [stocks[0], { ...stocks[1], stock: { ...stocks[1].stock, totalCost: 1_000_001 } }] });
    expect(item(low, "UMKM lokal")).toMatchObject({ dot: "red", value: "75% · target ≥75%" });
    expect(mandate(low, "UMKM lokal")?.ok).toBe(false);
  });

  test("samples: on time after a full 24 h held or while not expired; expired ones turn the strip red", () => {
    const samples = [
      storedSample("A", { storedAt: new Date(NOW.getTime() - 24 * HOUR), expiresAt: new Date(NOW.getTime() - HOUR) }),
      storedSample("B", {
        storedAt: new Date(NOW.getTime() - 23.95 * HOUR),
        expiresAt: new Date(NOW.getTime() - HOUR),
      }),
      storedSample("C", { storedAt: at(0, 8), expiresAt: at(1, 8) }),
      storedSample("D", { storedAt: at(-5), expiresAt: at(-4), status: "DISCARDED" }),
    ];
    const r = run({ samples });
    expect(mandate(r, "Bank sampel")).toMatchObject({ value: "2/3", sub: "Tepat waktu", ok: false });
    expect(item(r, "Sample bank")).toMatchObject({ dot: "red", value: "2 sampel expired" });
    expect(item(run({ samples: [samples[2]] }), "Sample bank")).toMatchObject({ dot: "green", value: "1 aktif" });
    expect(item(run({}), "Sample bank")).toMatchObject({ dot: "gray", value: "0 aktif" });
  });

  test("holding: any day's HOLDING or DISTRIBUTING batch past its deadline", () => {
    const batches = [
      storedBatch("B1", { status: "DISTRIBUTING", scheduledStartAt: at(-3), holdingTimeDeadline: at(-3, 12) }),
      storedBatch("B2", { status: "HOLDING", holdingTimeDeadline: at(0, 10, 0) }), // deadline is now: not yet
      storedBatch("B3", { status: "COMPLETED", holdingTimeDeadline: at(-1) }),
    ];
    const r = run({ batches });
    expect(item(r, "Holding time")).toMatchObject({ dot: "red", value: "1 violation" });
    expect(mandate(r, "Holding time")).toMatchObject({ value: "1", ok: false });
    expect(item(run({ batches: [batches[1]] }), "Holding time")).toMatchObject({
      dot: "amber",
      value: "1 batch aktif",
    });
    expect(item(run({}), "Holding time")).toMatchObject({ dot: "green", value: "Tidak ada batch aktif" });
  });
});

describe("banners", () => {
  test("demo banner exactly while the code is the demo unit's", () => {
    expect(run({ profile: storedProfile({ code: "SPPG-1101-024", name: "SPPG Demo" }) }).demoName).toBe("SPPG Demo");
    expect(run({ profile: storedProfile({ code: "SPPG-1101-025" }) }).demoName).toBeNull();
    expect(run({}).demoName).toBeNull();
  });

  test("serious incidents: HIGH or CRITICAL, neither RESOLVED nor CLOSED", () => {
    const r = run({
      incidents: [
        storedIncident("I1", { severity: "HIGH", status: "INVESTIGATING" }),
        storedIncident("I2", { severity: "CRITICAL", status: "RESOLVED" }),
        storedIncident("I3", { severity: "CRITICAL", status: "CLOSED" }),
        storedIncident("I4", { severity: "MEDIUM", status: "OPEN" }),
      ],
    });
    expect(r.serious).toEqual({ count: 1, critical: 0, high: 1 });
  });
});

describe("seven-day trend", () => {
  test("portions by the local day of completion, actual else planned; labels end today", () => {
    const r = run({
      batches: [
        storedBatch("B0", { actualCompletedAt: at(0, 0, 0), actualPortions: 500 }),
        storedBatch("B0b", { actualCompletedAt: at(0, 23, 59), actualPortions: null, plannedPortions: 300 }),
        storedBatch("B6", { actualCompletedAt: at(-6, 13), actualPortions: 100 }),
        storedBatch("B7", { actualCompletedAt: at(-7, 13), actualPortions: 70 }),
        storedBatch("B13", { actualCompletedAt: at(-13, 0, 0), actualPortions: 30 }),
        storedBatch("B14", { actualCompletedAt: at(-14, 23, 59), actualPortions: 9999 }),
        storedBatch("BF", { actualCompletedAt: at(1, 0, 0), actualPortions: 9999 }),
      ],
    });
    expect(r.trend).toEqual({
      data: [100, 0, 0, 0, 0, 0, 800],
      labels: ["Kam", "Jum", "Sab", "Min", "Sen", "Sel", "Rab"],
      total: 900,
      previousTotal: 100,
    });
  });

  test.each([
    [1010, 1000, "flat", "1.0%"],
    [1011, 1000, "up", "1.1%"],
    [989, 1000, "down", "1.1%"],
    [990, 1000, "flat", "1.0%"],
    [500, 0, "flat", "0.0%"],
  ])("%i vs %i → %s %s", (total, previous, dir, text) => {
    expect(trendChange(total, previous)).toEqual({ dir, text });
  });

  test("geometry: y top 1.1 × max (at least 1), x across 0…100, floor at 60", () => {
    const g = trendGeometry([0, 110, 0, 0, 0, 0, 55]);
    expect(g.hasData).toBe(true);
    expect(g.yTop).toBeCloseTo(121);
    expect(g.points[0]).toEqual({ x: 0, y: 60 });
    expect(g.points[1].y).toBeCloseTo(60 - (110 / 121) * 60);
    expect(g.points[3].x).toBe(50);
    expect(g.points[6].x).toBe(100);
    const empty = trendGeometry([0, 0, 0, 0, 0, 0, 0]);
    expect(empty).toMatchObject({ hasData: false, yTop: 1.1 });
  });
});

describe("status date and today's menu", () => {
  test("day name and the long Indonesian date", () => {
    expect(run({}).statusDate).toBe("Rabu · 13 Mei 2026");
  });

  test("first menu of today's date with its recipe; figures that are 0 or missing show a dash", () => {
    const recipe = storedRecipe("R1", {
      name: "Nasi Ayam",
      category: "MAKANAN_UTAMA",
      tags: '["ayam","nasi","favorit","pedas"]',
      targetAgeGroup: null,
      caloriesPerPortion: 612.5,
      proteinPerPortion: 24.25,
      akgPercentage: 0,
      meetsAKG: true,
      costPerPortion: 12_499.5,
    });
    const menus = [
      { menu: storedMenu("M2", { date: at(1, 0, 0) }), recipe },
      { menu: storedMenu("M1", { date: at(0, 0, 0), plannedPortions: 1500 }), recipe },
      { menu: storedMenu("M0", { date: at(0, 0, 0) }) },
    ];
    const hit = todaysMenu(menus, T.today);
    expect(hit?.menu.id).toBe("M1");
    const card = menuCard(hit!.menu, hit!.recipe!);
    expect(card).toMatchObject({
      category: "Makanan Utama",
      tags: ["ayam", "nasi", "favorit"],
      line: "— · 1.500 porsi",
    });
    expect(card.figures.map((f) => f.value)).toEqual(["613", "24.3", "—", "Rp 12.500"]);
    expect(todaysMenu([menus[2]], T.today)).toBeNull();
    expect(todaysMenu([], T.today)).toBeNull();
  });
});
