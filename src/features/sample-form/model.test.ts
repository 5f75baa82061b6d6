import { describe, expect, it, vi } from "vitest";
import type { SampleBank } from "@/entities/sample-bank";
import {
  EXPIRY_TOO_EARLY,
  buildSampleRecord,
  findScannedBatch,
  retentionEnd,
  sampleFormDefaults,
  sampleFormSchema,
  saveSample,
  type SampleFormValues,
} from "./model";

// Tests run in Asia/Jakarta (UTC+7).
const OPENED = new Date("2026-05-08T10:00:40+07:00");

const stored: SampleBank = {
  id: "SMP-1",
  sampleNumber: "SAMPLE-1",
  batchId: "BTC-1",
  recipeId: "R-001",
  storedAt: new Date("2026-05-08T06:15:00+07:00"),
  expiresAt: new Date("2026-05-09T07:00:00+07:00"),
  storageLocation: "Chiller Sampel Rak 1",
  storageTemperature: 3.5,
  weightGrams: 200,
  containerType: "Wadah kaca",
  storedBy: "staff-rina",
  status: "TESTED",
  testedAt: new Date("2026-05-08T09:00:00+07:00"),
  testResult: "Negatif E. coli",
  testLab: "Labkesda",
  disposedAt: new Date("2026-05-09T08:00:00+07:00"),
  disposalReason: "Selesai uji",
  notes: null,
  createdAt: new Date("2026-05-08T06:16:00+07:00"),
};

const filled = (patch: Partial<SampleFormValues> = {}): SampleFormValues => ({
  ...sampleFormDefaults(undefined, OPENED),
  batchId: "BTC-1",
  recipeId: "R-001",
  ...patch,
});

const issuesOf = (values: SampleFormValues) => {
  const r = sampleFormSchema.safeParse(values);
  return r.success ? {} : Object.fromEntries(r.error.issues.map((i) => [String(i.path[0]), i.message]));
};

describe("create defaults and the record they make", () => {
  it("takes ids and local times to the minute at opening, expiry 24 hours on", () => {
    const d = sampleFormDefaults(undefined, OPENED);
    expect(d.id).toMatch(/^SMP-20260508-100040-[0-9A-F]{4}$/);
    expect(d.sampleNumber).toMatch(/^SAMPLE-20260508-100040-[0-9A-F]{4}$/);
    expect(d).toMatchObject({
      storedAt: "2026-05-08T10:00",
      expiresAt: "2026-05-09T10:00",
      storageLocation: "Chiller 2 · Rak A",
      storageTemperature: "4.0",
      weightGrams: "250",
      containerType: "Plastik tertutup vakum",
      storedBy: "",
      status: "STORED",
      notes: "",
    });
    const record = buildSampleRecord(filled(), undefined, OPENED);
    expect(record.storedAt.toISOString()).toBe("2026-05-08T03:00:00.000Z");
    expect(record.expiresAt.toISOString()).toBe("2026-05-09T03:00:00.000Z");
    expect(record).toMatchObject({
      storageTemperature: 4,
      weightGrams: 250,
      containerType: "Plastik tertutup vakum",
      storedBy: null,
      notes: null,
      testedAt: null,
      testResult: null,
      testLab: null,
      disposedAt: null,
      disposalReason: null,
      createdAt: OPENED,
    });
  });

  it.each([
    { field: "storageTemperature", value: "", key: "storageTemperature", stored: null },
    { field: "weightGrams", value: "", key: "weightGrams", stored: null },
    { field: "weightGrams", value: "0", key: "weightGrams", stored: 0 },
    { field: "containerType", value: "  ", key: "containerType", stored: null },
    { field: "storedBy", value: "", key: "storedBy", stored: null },
    { field: "notes", value: "Sampel cadangan", key: "notes", stored: "Sampel cadangan" },
    { field: "storageTemperature", value: "-1.5", key: "storageTemperature", stored: -1.5 },
  ] as const)("$field $value is stored as $stored", ({ field, value, key, stored }) => {
    expect(buildSampleRecord(filled({ [field]: value }), undefined, OPENED)[key]).toBe(stored);
  });
});

describe("the typed ids", () => {
  it("are stored as typed, blanks included", () => {
    const values = sampleFormSchema.parse(filled({ id: " SMP-9 ", sampleNumber: "SAMPLE-9  " }));
    const record = buildSampleRecord(values, undefined, OPENED);
    expect([record.id, record.sampleNumber]).toEqual([" SMP-9 ", "SAMPLE-9  "]);
  });
});

describe("an edit", () => {
  it("shows the stored times to the minute and saves the record back unchanged, test and disposal fields kept", () => {
    const values = sampleFormDefaults(stored, OPENED);
    expect(values).toMatchObject({ storedAt: "2026-05-08T06:15", expiresAt: "2026-05-09T07:00", notes: "" });
    expect(issuesOf(values)).toEqual({});
    const record = buildSampleRecord(values, stored, OPENED);
    expect(record).toEqual({ ...stored });
  });
});

describe("automatic expiry and the 24-hour rule", () => {
  it.each([
    ["2026-05-08T08:30", "2026-05-09T08:30"],
    ["2026-12-31T23:59", "2027-01-01T23:59"],
    ["2028-02-28T10:00", "2028-02-29T10:00"],
  ])("stored %s expires %s", (storedAt, expiresAt) => {
    expect(retentionEnd(storedAt)).toBe(expiresAt);
  });

  it.each([
    { name: "exactly 24 h", expiresAt: "2026-05-09T10:00", error: undefined },
    { name: "one minute under", expiresAt: "2026-05-09T09:59", error: EXPIRY_TOO_EARLY },
    { name: "before storing", expiresAt: "2026-05-08T09:00", error: EXPIRY_TOO_EARLY },
    { name: "longer", expiresAt: "2026-05-10T10:00", error: undefined },
  ])("$name", ({ expiresAt, error }) => {
    expect(issuesOf(filled({ storedAt: "2026-05-08T10:00", expiresAt })).expiresAt).toBe(error);
  });

  it("holds in edit too", () => {
    const values = { ...sampleFormDefaults(stored, OPENED), expiresAt: "2026-05-09T06:14" };
    expect(issuesOf(values).expiresAt).toBe(EXPIRY_TOO_EARLY);
  });
});

describe("validation messages", () => {
  it.each([
    { patch: { batchId: "" }, field: "batchId", message: "Pilih batch produksi" },
    { patch: { recipeId: "" }, field: "recipeId", message: "Pilih resep" },
    { patch: { storageLocation: "Ra" }, field: "storageLocation", message: "Lokasi minimal 3 karakter" },
    { patch: { id: "  " }, field: "id", message: "Invalid input" },
    { patch: { sampleNumber: "" }, field: "sampleNumber", message: "Invalid input" },
    { patch: { storedAt: "" }, field: "storedAt", message: "Invalid input" },
    { patch: { expiresAt: "" }, field: "expiresAt", message: "Invalid input" },
    { patch: { storageTemperature: "4.25" }, field: "storageTemperature", message: "Invalid input" },
    { patch: { weightGrams: "-1" }, field: "weightGrams", message: "Invalid input" },
    { patch: { weightGrams: "12.5" }, field: "weightGrams", message: "Invalid input" },
  ] as const)("$field: $message", ({ patch, field, message }) => {
    const issues = issuesOf(filled(patch as Partial<SampleFormValues>));
    expect(issues).toEqual({ [field]: message });
  });
});

describe("the QR pick", () => {
  const batches = [
    { id: "BTC-A", batchNumber: "BTC-B" },
    { id: "BTC-B", batchNumber: "PRD-0001" },
    { id: "BTC-C", batchNumber: "PRD-0002" },
  ];
  it.each([
    { text: "  PRD-0002 \n", id: "BTC-C" },
    { text: "BTC-B", id: "BTC-B" }, // an id wins over another batch's number
    { text: "BTC-A", id: "BTC-A" },
    { text: "PRD-9999", id: null },
    { text: "   ", id: null },
    { text: "", id: null },
  ])("$text → $id", ({ text, id }) => {
    expect(findScannedBatch(text, batches)?.id ?? null).toBe(id);
  });
});

describe("a taken id", () => {
  const record = buildSampleRecord(filled({ id: "SMP-1" }), undefined, OPENED);

  it("is refused in create mode with the other sample's number, and nothing is written", async () => {
    const write = vi.fn(async () => undefined);
    const refusal = await saveSample(record, false, async () => stored, write);
    expect(refusal).toBe('ID "SMP-1" sudah dipakai oleh sampel "SAMPLE-1". Pakai ID berbeda.');
    expect(write).not.toHaveBeenCalled();
  });

  it("a free id is written; an edit writes without looking", async () => {
    const write = vi.fn(async () => undefined);
    const lookup = vi.fn(async () => null);
    expect(await saveSample(record, false, lookup, write)).toBeNull();
    expect(write).toHaveBeenCalledWith(record);
    const own = vi.fn(async () => stored);
    expect(await saveSample(record, true, own, write)).toBeNull();
    expect(own).not.toHaveBeenCalled();
    expect(write).toHaveBeenCalledTimes(2);
  });
});
