import { describe, expect, it, test } from "vitest";
import { avatarColor, initials } from "./lib/avatar";
import { computeCcpRows, type CcpInputs } from "./lib/ccp";
import { DEFAULT_RULES, mergeStoredRules } from "./lib/notif-rules";
import { buildPrintSettings, sampleLabel } from "./lib/print";
import { coordinatesText, locationLine } from "./lib/profile";
import { tabForKey } from "./ui/TabNav";

describe("avatar", () => {
  test.each([
    ["", "??"],
    ["   ", "??"],
    ["budi", "BU"],
    ["A", "A"],
    ["Hendra Saputra", "HS"],
    ["  siti   nur  haliza ", "SH"],
    ["Bu Sri", "BS"],
  ])("initials of %j are %s", (name, expected) => {
    expect(initials(name)).toBe(expected);
  });

  // Hashes worked out by hand: code units ×31 reduced to unsigned 32 bits, then mod 7.
  test.each([
    ["", "#16a34a"],
    ["A", "#dc2626"],
    ["Budi", "#0d9488"],
    ["Hendra Saputra", "#0d9488"], // beyond 2^31: a signed hash would pick another colour
    ["Siti Nurhaliza binti Abdullah Rahman", "#475569"],
    ["Ani 😀", "#ea580c"], // the emoji counts as two code units
  ])("colour of %j is %s", (name, colour) => {
    expect(avatarColor(name)).toBe(colour);
  });
});

describe("tab keys", () => {
  test.each([
    ["ArrowRight", 0, 1],
    ["ArrowRight", 6, 0],
    ["ArrowLeft", 0, 6],
    ["ArrowLeft", 3, 2],
    ["Home", 5, 0],
    ["End", 0, 6],
    ["Tab", 2, null],
    ["ArrowDown", 2, null],
  ])("%s from tab %i goes to %s", (key, from, to) => {
    expect(tabForKey(key, from, 7)).toBe(to);
  });
});

describe("profile summary", () => {
  test.each([
    [
      { village: "Gampong Hilir", district: null, city: "Kab. Aceh Selatan", province: "Aceh" },
      "Gampong Hilir, Kab. Aceh Selatan, Aceh",
    ],
    [{ village: "", district: "Tapak Tuan", city: "Kota", province: "Aceh" }, "Tapak Tuan, Kota, Aceh"],
  ])("location %#", (p, expected) => {
    expect(locationLine(p)).toBe(expected);
  });

  test.each([
    [3.25615, 97.18405, "3.2562, 97.1841"],
    [-6.2, 106.816666, "-6.2000, 106.8167"],
    [0, 97.1, "—"],
    [3.2, 0, "—"],
    [null, 97.1, "—"],
    [3.2, null, "—"],
  ])("coordinates %s, %s → %s", (latitude, longitude, expected) => {
    expect(coordinatesText({ latitude, longitude })).toBe(expected);
  });
});

describe("printing", () => {
  const now = new Date(2026, 4, 8, 6, 30); // the UTC date is still the 7th

  it("labels the sample with the unit's name and code, dated today's local date", () => {
    expect(sampleLabel({ name: "SPPG Tapak Tuan Barat", code: "SPPG-1101-024" }, now)).toEqual({
      title: "SPPG Tapak Tuan Barat",
      subtitle: "SPPG-1101-024",
      tag: "LOT",
      primary: "CONTOH BAHAN",
      rows: [
        { label: "Lot ID", value: "ID-XXX-001" },
        { label: "Diterima", value: "08/05/2026" },
        { label: "Exp", value: "(auto-fill saat scan)" },
        { label: "Supplier", value: "(auto-fill)" },
        { label: "QC", value: "(auto-fill)" },
      ],
      footer: "SORVEL Dashboard · Contoh template label",
      docTitle: "Contoh Label — SPPG Tapak Tuan Barat",
    });
  });

  it("labels the sample without a profile", () => {
    const label = sampleLabel(null, now);
    expect([label.title, label.subtitle, label.docTitle]).toEqual([
      "SPPG (set profil)",
      undefined,
      "Contoh Label — SPPG",
    ]);
  });

  it("shows today's long date in the date-format row", () => {
    expect(buildPrintSettings(now).map((r) => r.label)).toHaveLength(7);
    expect(buildPrintSettings(now)[3]).toEqual({ label: "Format tanggal", value: "DD MMM YYYY (8 Mei 2026)" });
  });
});

describe("notification rules", () => {
  const keys = DEFAULT_RULES.map((r) => r.key);

  test.each([
    ["nothing stored", null],
    ["unreadable JSON", "{not json"],
    ["an object", '{"temp_drop":false}'],
    ["a number", "7"],
    ["JSON null", "null"],
  ])("%s gives the seven defaults", (_label, text) => {
    expect(mergeStoredRules(text)).toEqual(DEFAULT_RULES);
  });

  it("replaces a default whole by key, keeps the order and drops unknown keys", () => {
    const stored = [
      { key: "akg_low", name: "AKG", sev: "sedang", email: false, push: true, sms: true },
      { key: "old_rule", name: "x", sev: "info", email: true, push: true, sms: true },
      {
        key: "temp_drop",
        name: "Suhu hot box turun di bawah 60°C",
        sev: "kritis",
        email: false,
        push: false,
        sms: false,
      },
      "junk",
      null,
    ];
    const merged = mergeStoredRules(JSON.stringify(stored));
    expect(merged.map((r) => r.key)).toEqual(keys);
    expect(merged[0]).toMatchObject({ email: false, push: false, sms: false });
    expect(merged[4]).toEqual(stored[0]);
    // stock_low was not stored: its default with every switch as in the table.
    expect(merged[1]).toEqual({
      key: "stock_low",
      name: "Stok bahan akan habis dalam 24 jam",
      sev: "tinggi",
      email: true,
      push: true,
      sms: false,
    });
  });
});

describe("live critical control points", () => {
  const now = new Date(2026, 4, 8, 10, 0);
  const at = (day: number, h: number, m = 0, s = 0) => new Date(2026, 4, day, h, m, s);
  const none: CcpInputs = { batches: [], distributions: [], samples: [], stocks: [], qcLogs: [] };
  const rows = (patch: Partial<CcpInputs>) => computeCcpRows({ ...none, ...patch }, now);
  const row = (patch: Partial<CcpInputs>, code: string) => {
    const found = rows(patch).find((r) => r.code === code)!;
    return [found.current, found.ok];
  };
  const cold = (performedAt: Date, overallPassed = true) => ({
    type: "STORAGE_TEMP" as const,
    performedAt,
    overallPassed,
  });

  it("reads every row without any records: only cold storage needs a check", () => {
    expect(rows({}).map((r) => [r.code, r.step, r.limit, r.monitor, r.current, r.ok])).toEqual([
      [
        "CCP-1",
        "Penerimaan bahan",
        "Suhu protein ≤4°C · visual lulus",
        "Setiap penerimaan",
        "Belum ada penerimaan hari ini",
        true,
      ],
      [
        "CCP-2",
        "Penyimpanan dingin",
        "Chiller ≤4°C · freezer ≤-18°C",
        "Tiap 4 jam",
        "Belum ada QC penyimpanan dingin (7 hari)",
        false,
      ],
      [
        "CCP-3",
        "Pemasakan",
        "Internal ≥75°C selama 15 detik",
        "Setiap batch",
        "Belum ada batch dengan suhu inti tercatat",
        true,
      ],
      [
        "CCP-4",
        "Holding panas",
        "≥60°C, ≤4 jam dari masak",
        "Tiap jam saat hot box aktif",
        "Tidak ada batch aktif di holding",
        true,
      ],
      ["CCP-5", "Distribusi", "Hot box ≥60°C saat sampai sekolah", "Saat tiba", "Belum ada distribusi hari ini", true],
      ["CCP-6", "Bank sampel", "Disimpan ≥24 jam @ chiller", "Setiap menu", "Belum ada sampel aktif", true],
    ]);
  });

  test.each<[string, Partial<CcpInputs>, string, [string, boolean]]>([
    [
      "lots received today, not yesterday or tomorrow",
      {
        stocks: [
          { receivedAt: at(8, 0) },
          { receivedAt: at(8, 23, 59) },
          { receivedAt: at(7, 23, 59) },
          { receivedAt: at(9, 0) },
        ],
      },
      "CCP-1",
      ["2 batch hari ini · QC tercatat", true],
    ],
    [
      "cold checks today, one failed",
      { qcLogs: [cold(at(8, 6)), cold(at(8, 8), false), cold(at(5, 8))] },
      "CCP-2",
      ["2 cek hari ini · 1 lulus", false],
    ],
    [
      "cold checks today, all passed",
      { qcLogs: [cold(at(8, 6)), { type: "HYGIENE_STAFF", performedAt: at(8, 7), overallPassed: false }] },
      "CCP-2",
      ["1 cek hari ini · 1 lulus", true],
    ],
    [
      "a cold check at local midnight six days back",
      { qcLogs: [cold(at(2, 0, 0, 0))] },
      "CCP-2",
      ["1 cek dalam 7 hari · cek lagi hari ini", false],
    ],
    [
      "a cold check one second before it",
      { qcLogs: [cold(at(1, 23, 59, 59))] },
      "CCP-2",
      ["Belum ada QC penyimpanan dingin (7 hari)", false],
    ],
    [
      "a mean ending in 5 rounds up",
      {
        batches: [
          { status: "COMPLETED", finalTemperature: 78.8, holdingTimeDeadline: null },
          { status: "COMPLETED", finalTemperature: 78.9, holdingTimeDeadline: null },
        ],
      },
      "CCP-3",
      ["Avg 78.9°C · 2/2 lulus", true],
    ],
    [
      "a batch below 75 °C",
      {
        batches: [
          { status: "COMPLETED", finalTemperature: 74.9, holdingTimeDeadline: null },
          { status: "COMPLETED", finalTemperature: 75, holdingTimeDeadline: null },
          { status: "SCHEDULED", finalTemperature: null, holdingTimeDeadline: null },
        ],
      },
      "CCP-3",
      ["Avg 75.0°C · 1/2 lulus", false],
    ],
    [
      "a holding deadline a minute past",
      {
        batches: [
          { status: "HOLDING", finalTemperature: null, holdingTimeDeadline: at(8, 9, 59) },
          { status: "DISTRIBUTING", finalTemperature: null, holdingTimeDeadline: null },
        ],
      },
      "CCP-4",
      ["2 batch aktif · monitor deadline", false],
    ],
    [
      "a holding deadline right now",
      {
        batches: [
          { status: "HOLDING", finalTemperature: null, holdingTimeDeadline: now },
          { status: "COMPLETED", finalTemperature: null, holdingTimeDeadline: at(1, 0) },
        ],
      },
      "CCP-4",
      ["1 batch aktif · monitor deadline", true],
    ],
    [
      "arrivals at 58 and 65 °C",
      {
        distributions: [
          { status: "DELIVERED", scheduledArrival: at(8, 11), temperatureAtArrival: 58 },
          { status: "CONFIRMED", scheduledArrival: at(8, 11), temperatureAtArrival: 65 },
          { status: "DELIVERED", scheduledArrival: at(7, 11), temperatureAtArrival: 40 },
        ],
      },
      "CCP-5",
      ["1/2 sekolah ≥60°C", false],
    ],
    [
      "deliveries not yet arrived",
      {
        distributions: [
          { status: "IN_TRANSIT", scheduledArrival: at(8, 11), temperatureAtArrival: 70 },
          { status: "DELIVERED", scheduledArrival: at(8, 12), temperatureAtArrival: null },
        ],
      },
      "CCP-5",
      ["2 distribusi · belum tiba", true],
    ],
    [
      "stored samples only",
      { samples: [{ status: "STORED" }, { status: "STORED" }, { status: "DISCARDED" }] },
      "CCP-6",
      ["2 sampel aktif · semua chiller", true],
    ],
  ])("%s", (_label, patch, code, expected) => {
    expect(row(patch, code)).toEqual(expected);
  });
});
