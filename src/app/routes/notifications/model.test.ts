import { describe, expect, it } from "vitest";
import type { DailyMenuWithRecipe } from "@/entities/daily-menu";
import type { Distribution } from "@/entities/distribution";
import type { Incident } from "@/entities/incident";
import type { Ingredient } from "@/entities/ingredient";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { ProductionBatch } from "@/entities/production-batch";
import type { Recipe } from "@/entities/recipe";
import type { SampleBank } from "@/entities/sample-bank";
import { bellCount } from "@/features/alerts";
import {
  applyRules,
  buildNotifs,
  centreNotifs,
  channelSummary,
  filterNotifs,
  markRead,
  parseReadSet,
  readStoredRules,
  sortNotifs,
  subtitleOf,
  summarize,
  type CentreRecords,
  type Notif,
} from "./model";

const NOW = new Date("2026-05-08T12:00:00+07:00");
const min = (m: number) => new Date(NOW.getTime() + m * 60_000);
const hours = (h: number) => min(h * 60);
const names = (id: string | null | undefined) =>
  id ? (({ "staff-1": "Bu Sari" } as Record<string, string>)[id] ?? id) : null;

const batch = (id: string, deadlineMin: number | null, status = "HOLDING"): ProductionBatch =>
  ({
    id,
    batchNumber: `B-${id}`,
    status,
    holdingTimeDeadline: deadlineMin === null ? null : min(deadlineMin),
    holdingTimeStart: hours(-2),
    updatedAt: hours(-3),
  }) as ProductionBatch;

const delivery = (id: string, p: Partial<Distribution>): Distribution =>
  ({
    id,
    distributionNumber: `DST-${id}`,
    status: "DELIVERED",
    scheduledArrival: hours(-1),
    actualArrival: null,
    temperatureAtArrival: null,
    updatedAt: hours(-1),
    ...p,
  }) as Distribution;

const incident = (id: string, p: Partial<Incident>): Incident =>
  ({
    id,
    incidentNumber: `INC-${id}`,
    status: "OPEN",
    severity: "HIGH",
    description: "Keluhan siswa",
    reportedAt: hours(-5),
    reportedBy: null,
    ...p,
  }) as Incident;

const ingredient = (minStockLevel: number | null, name = "Beras"): Ingredient =>
  ({ id: `ing-${name}`, name, minStockLevel }) as Ingredient;

const lot = (
  id: string,
  p: Partial<StockWithRefs["stock"]>,
  ing?: Ingredient,
  supplierName?: string,
): StockWithRefs => ({
  stock: {
    id,
    batchNumber: `LOT-${id}`,
    status: "AVAILABLE",
    remainingQuantity: 50,
    unit: "kg",
    expiryAt: hours(24 * 30),
    updatedAt: hours(-4),
    ...p,
  } as StockWithRefs["stock"],
  ingredient: ing,
  supplier: supplierName ? ({ name: supplierName } as StockWithRefs["supplier"]) : undefined,
});

const sample = (id: string, expiresInH: number, status = "STORED"): SampleBank =>
  ({
    id,
    sampleNumber: `SMP-${id}`,
    status,
    expiresAt: hours(expiresInH),
    storedAt: hours(expiresInH - 24),
  }) as SampleBank;

const menu = (id: string, date: Date, akg: number | null, recipeName = "Nasi Ayam"): DailyMenuWithRecipe => ({
  menu: { id, date, updatedAt: hours(-6) } as DailyMenuWithRecipe["menu"],
  recipe: { name: recipeName, akgPercentage: akg } as Recipe,
});

const none: CentreRecords = { batches: [], distributions: [], incidents: [], stocks: [], samples: [], menus: [] };
const build = (p: Partial<CentreRecords>) => buildNotifs({ ...none, ...p }, NOW, names);
const bell = (p: Partial<CentreRecords>) => bellCount({ ...none, ...p }, NOW);

describe("holding deadline on the bell and in the centre", () => {
  it.each([
    // minutes away, bell [critical, high], centre level or null, centre text
    [31, [0, 0], null, null],
    [30, [0, 0], "tinggi", "Tersisa 30 menit sebelum holding 4 jam habis. Distribusi prioritas."],
    [29.5, [0, 1], "tinggi", "Tersisa 30 menit sebelum holding 4 jam habis. Distribusi prioritas."],
    [15, [0, 1], "tinggi", "Tersisa 15 menit sebelum holding 4 jam habis. Distribusi prioritas."],
    [14.5, [1, 0], "kritis", "Tersisa 15 menit sebelum holding 4 jam habis. Distribusi prioritas."],
    [-10, [1, 0], "kritis", "Holding time sudah lewat 10 menit. Distribusikan sekarang atau buang."],
  ] as const)("%s minutes", (m, [critical, high], sev, text) => {
    expect(bell({ batches: [batch("1", m)] })).toEqual({ critical, high, actionable: critical + high });
    const list = build({ batches: [batch("1", m)] });
    if (sev === null) return expect(list).toEqual([]);
    expect(list[0]).toMatchObject({ id: "holding-1", sev, desc: text });
    expect(list[0].title).toBe(m < 0 ? "Batch B-1 lewat holding deadline" : "Batch B-1 mendekati holding deadline");
  });

  it("skips batches outside holding or without a deadline", () => {
    const records = { batches: [batch("a", 5, "COMPLETED"), batch("b", null), batch("c", 5, "DISTRIBUTING")] };
    expect(bell(records).critical).toBe(1);
    expect(build(records).map((n) => n.id)).toEqual(["holding-c"]);
  });
});

describe("stock lots on the bell and in the centre", () => {
  it.each([
    // case, lot, bell [critical, high], centre ids
    ["minimum 0 with nothing left", lot("z", { remainingQuantity: 0 }, ingredient(0)), [0, 1], []],
    ["at the minimum", lot("m", { remainingQuantity: 5 }, ingredient(5)), [0, 1], ["low-m"]],
    ["above the minimum", lot("a", { remainingQuantity: 6 }, ingredient(5)), [0, 0], []],
    ["no minimum", lot("n", { remainingQuantity: 0 }, ingredient(null)), [0, 0], []],
    ["expired 30 h ago", lot("e30", { expiryAt: hours(-30) }), [1, 0], []],
    ["expired 12 h ago", lot("e12", { expiryAt: hours(-12) }), [1, 0], ["exp-e12"]],
    ["expiring in 48 h", lot("x48", { expiryAt: hours(48) }), [0, 1], ["exp-x48"]],
    ["expiring in 49 h", lot("x49", { expiryAt: hours(49) }), [0, 0], []],
    ["disposed and expired", lot("d", { expiryAt: hours(-2), status: "DISPOSED" }), [0, 0], []],
  ] as const)("%s", (_case, l, [critical, high], ids) => {
    expect(bell({ stocks: [l] })).toMatchObject({ critical, high });
    expect(build({ stocks: [l] }).map((n) => n.id)).toEqual(ids);
  });

  it("words the expiry and low-stock alerts with plain quantities, rounding days down past expiry and up before it", () => {
    const [past] = build({ stocks: [lot("p", { expiryAt: hours(-12) }, ingredient(null, "Tempe"))] });
    expect(past).toMatchObject({ sev: "kritis", title: "Bahan EXPIRED: Tempe" });
    expect(past.desc).toBe("Lot LOT-p sudah lewat tanggal exp 1 hari. Buang sesuai SOP.");
    const [soon] = build({ stocks: [lot("s", { expiryAt: hours(30), remainingQuantity: 2.5 })] });
    expect(soon).toMatchObject({ sev: "tinggi", title: "Mendekati exp: LOT-s" });
    expect(soon.desc).toBe("Lot LOT-s (2.5 kg) tersisa 2 hari. FEFO: pakai dulu.");
    const [low] = build({ stocks: [lot("l", { remainingQuantity: 3 }, ingredient(10, "Telur"), "CV Maju")] });
    expect(low.title).toBe("Stok Telur hampir habis");
    expect(low.desc).toBe("Tersisa 3 kg (min 10). Pertimbangkan order ke CV Maju.");
    const [big] = build({ stocks: [lot("b", { remainingQuantity: 1250 }, ingredient(2000, "Beras"))] });
    expect(big.desc).toBe("Tersisa 1250 kg (min 2000). Pertimbangkan order ke supplier.");
    const [noSupplier] = build({ stocks: [lot("l", { remainingQuantity: 3 }, ingredient(10))] });
    expect(noSupplier.desc).toMatch(/order ke supplier\.$/);
  });
});

describe("deliveries, incidents, samples and menus", () => {
  it("hot-box temperature counts today's arrivals below 60 °C, with the temperature to one decimal", () => {
    const cold = delivery("c", { status: "CONFIRMED", temperatureAtArrival: 58 });
    const yesterday = delivery("y", { temperatureAtArrival: 50, scheduledArrival: hours(-13) });
    const warm = delivery("w", { status: "CONFIRMED", temperatureAtArrival: 60 });
    const transit = delivery("t", { status: "IN_TRANSIT", temperatureAtArrival: 40 });
    expect(bell({ distributions: [cold, yesterday, warm, transit] }).critical).toBe(1);
    const temps = build({ distributions: [cold, yesterday, warm, transit] }).filter((n) => n.id.startsWith("temp-"));
    expect(temps.map((n) => n.title)).toEqual(["Suhu hot box 58.0°C · DST-c"]);
  });

  it.each([
    [29, false],
    [30, true],
  ])("a delivery that arrived %s minutes ago unconfirmed: alert %s", (ago, shown) => {
    const d = delivery("u", { actualArrival: min(-ago), temperatureAtArrival: 65 });
    const list = build({ distributions: [d] });
    expect(list.some((n) => n.id === "unconfirmed-u")).toBe(shown);
    if (shown)
      expect(list[0].desc).toBe(`Pengiriman tiba ${ago} menit lalu, sekolah belum konfirmasi terima. Hubungi via WA.`);
  });

  it("open serious incidents: level by severity, 120-character cut, reporter name", () => {
    const long = "x".repeat(200);
    const list = build({
      incidents: [
        incident("c", { severity: "CRITICAL", description: long, reportedBy: "staff-1" }),
        incident("h", { reportedBy: "staff-9" }),
        incident("n", {}),
        incident("m", { severity: "MEDIUM" }),
        incident("r", { status: "RESOLVED", severity: "CRITICAL" }),
      ],
    });
    expect(list.map((n) => [n.id, n.sev, n.actor])).toEqual([
      ["incident-c", "kritis", "Dilaporkan Bu Sari"],
      ["incident-h", "tinggi", "Dilaporkan staff-9"],
      ["incident-n", "tinggi", "Dilaporkan Sistem"],
    ]);
    expect(list[0].desc).toBe(`${"x".repeat(120)}… (status: OPEN)`);
    expect(
      bell({ incidents: [incident("c", { severity: "CRITICAL" }), incident("m", { severity: "MEDIUM" })] }),
    ).toMatchObject({ critical: 1, high: 0 });
  });

  it.each([
    [3, null],
    [2, "Tersisa 2 jam sebelum retention selesai."],
    [0.5, "Tersisa 1 jam sebelum retention selesai."],
    [0, "Retention 24j sudah selesai. Bisa di-test atau discard."],
    [-24, "Retention 24j sudah selesai. Bisa di-test atau discard."],
    [-25, null],
  ] as const)("a sample %s h before its retention ends", (h, text) => {
    const list = build({ samples: [sample("s", h)] });
    if (text === null) return expect(list).toEqual([]);
    expect(list[0]).toMatchObject({ sev: "sedang", desc: text });
  });

  it("lists menus from a week back onward whose recipe is under 90 % AKG", () => {
    const list = build({
      menus: [
        menu("next", new Date(2026, 4, 14), 85),
        menu("old", new Date(2026, 4, 1), 50),
        menu("ok", new Date(2026, 4, 9), 90),
        menu("nil", new Date(2026, 4, 9), null),
      ],
    });
    expect(list.map((n) => n.id)).toEqual(["akg-next"]);
    expect(list[0].title).toBe("AKG menu Nasi Ayam di 85%");
    expect(list[0].desc).toBe("Menu Kamis, 14 Mei di bawah target 90% AKG. Pertimbangkan revisi resep.");
  });
});

const notif = (id: string, sev: Notif["sev"], atH: number): Notif => ({
  id,
  sev,
  icon: "alert",
  title: id,
  desc: "",
  at: hours(atH),
  actor: "",
  ctas: [],
});

describe("rules, order, read set and filters", () => {
  const all = [
    notif("temp-1", "kritis", -1),
    notif("holding-1", "kritis", -2),
    notif("low-1", "tinggi", -1),
    notif("akg-1", "sedang", -1),
  ];
  const off = (key: string) => ({ key, email: false, push: false, sms: false });

  it.each([
    ["nothing stored", null, ["temp-1", "holding-1", "low-1", "akg-1"]],
    ["unreadable JSON", "{oops", ["temp-1", "holding-1", "low-1", "akg-1"]],
    ["not an array", JSON.stringify({ temp_drop: false }), ["temp-1", "holding-1", "low-1", "akg-1"]],
    ["temp_drop all off", JSON.stringify([off("temp_drop")]), ["holding-1", "low-1", "akg-1"]],
    [
      "temp_drop with sms on",
      JSON.stringify([{ ...off("temp_drop"), sms: true }]),
      ["temp-1", "holding-1", "low-1", "akg-1"],
    ],
    ["list without stock_low", JSON.stringify([off("akg_low")]), ["temp-1", "holding-1", "low-1"]],
  ])("%s", (_case, raw, ids) => {
    expect(applyRules(all, readStoredRules(raw)).map((n) => n.id)).toEqual(ids);
  });

  it("orders by level, then newest first, keeping ties in order", () => {
    const list = [
      notif("a", "sedang", -1),
      notif("b", "kritis", -5),
      notif("c", "kritis", -1),
      notif("d", "info", 0),
      notif("e", "kritis", -1),
    ];
    expect(sortNotifs(list).map((n) => n.id)).toEqual(["c", "e", "b", "a", "d"]);
  });

  it("centreNotifs filters and sorts the built list", () => {
    const list = centreNotifs(
      {
        ...none,
        batches: [batch("1", 20)],
        distributions: [delivery("c", { temperatureAtArrival: 40, actualArrival: min(-5) })],
      },
      NOW,
      names,
      readStoredRules(JSON.stringify([off("temp_drop")])),
    );
    expect(list.map((n) => n.id)).toEqual(["holding-1"]);
  });

  it.each([
    [null, []],
    ["not json", []],
    ['{"a":1}', []],
    ['["x", 3, "y"]', ["x", "y"]],
  ])("read set from %s", (raw, ids) => {
    expect([...parseReadSet(raw)]).toEqual(ids);
  });

  it("marking all read under a chip still marks every shown alert", () => {
    const read = new Set<string>(["gone-1"]);
    const onlyKritis = filterNotifs(all, "kritis", read);
    expect(onlyKritis.map((n) => n.id)).toEqual(["temp-1", "holding-1"]);
    const next = markRead(
      read,
      all.map((n) => n.id),
    );
    expect(summarize(all, next).unread).toBe(0);
    expect(next.has("gone-1")).toBe(true);
  });

  it("counts, chips and the subtitle", () => {
    const read = new Set(["temp-1"]);
    const s = summarize(all, read);
    expect(s).toEqual({ total: 4, unread: 3, actionable: 3, bySev: { kritis: 2, tinggi: 1, sedang: 1, info: 0 } });
    expect(subtitleOf(s)).toBe("3 belum dibaca · 3 perlu tindakan · 4 aktif");
    expect(subtitleOf(summarize([], read))).toBe("Semua sistem dalam batas — tidak ada notifikasi aktif");
    expect(filterNotifs(all, "unread", read).map((n) => n.id)).toEqual(["holding-1", "low-1", "akg-1"]);
    expect(filterNotifs(all, "action", read)).toHaveLength(3);
    expect(filterNotifs(all, "tinggi", read).map((n) => n.id)).toEqual(["low-1"]);
  });

  it("channel summary counts the stored rules only", () => {
    expect(channelSummary(readStoredRules(null)).email).toEqual({ on: 0, total: 0 });
    const rules = readStoredRules(
      JSON.stringify([
        { key: "a", email: true, push: true, sms: false },
        { key: "b", email: false, push: true, sms: false },
      ]),
    );
    expect(channelSummary(rules)).toEqual({
      email: { on: 1, total: 2 },
      push: { on: 2, total: 2 },
      sms: { on: 0, total: 2 },
    });
  });
});
