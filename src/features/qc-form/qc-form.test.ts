import { describe, expect, it } from "vitest";
import { QC_LOG_TYPES, parseChecklist } from "@/entities/qc-log";
import {
  CORRECTIVE_ACTION_TEXT,
  buildQcRecord,
  freshItems,
  qcFormError,
  type QcFormItem,
  type QcFormValues,
} from "./lib/record";
import { CHECKLIST_TYPES, TEMPLATES } from "./lib/templates";

const SAVED_AT = new Date(2026, 4, 8, 9, 41, 17);
const values = (patch: Partial<QcFormValues> = {}): QcFormValues => ({
  type: "INGREDIENT_RECEIVING",
  performedBy: " staff-rina ",
  signedByName: "Rina Marlina ",
  notes: "",
  ...patch,
});

describe("checklist kinds and templates", () => {
  it("keeps the six kinds in order with 5 questions each, 6 for ingredient receiving", () => {
    expect(CHECKLIST_TYPES.map((t) => t.type)).toEqual([...QC_LOG_TYPES]);
    expect(CHECKLIST_TYPES.map((t) => t.label)).toEqual([
      "Higiene Dapur",
      "Higiene Staf",
      "Penerimaan Bahan",
      "Proses Memasak",
      "Pengemasan",
      "Suhu Penyimpanan",
    ]);
    for (const type of QC_LOG_TYPES) {
      expect(TEMPLATES[type]).toHaveLength(type === "INGREDIENT_RECEIVING" ? 6 : 5);
    }
    expect(freshItems("STORAGE_TEMP")).toEqual(
      TEMPLATES.STORAGE_TEMP.map((question) => ({ question, passed: true, notes: "" })),
    );
  });
});

describe("the QC record", () => {
  it("uses one instant for id, date, performedAt and createdAt, and stores names untrimmed", () => {
    const record = buildQcRecord(values(), freshItems("INGREDIENT_RECEIVING"), SAVED_AT);
    expect(record.id).toMatch(/^QC-20260508-094117-[0-9A-F]{4}$/);
    expect(record.date).toEqual(SAVED_AT);
    expect(record.performedAt).toEqual(SAVED_AT);
    expect(record.createdAt).toEqual(SAVED_AT);
    expect(record.performedBy).toBe(" staff-rina ");
    expect(record.signedByName).toBe("Rina Marlina ");
    expect(record.signedDigitalSignature).toBeNull();
  });

  const failing = (items: QcFormItem[], failed: Record<number, string>) =>
    items.map((item, i) => (i in failed ? { ...item, passed: false, notes: failed[i] } : item));

  const cases: {
    name: string;
    items: QcFormItem[];
    counts: [number, number, number];
    overall: boolean;
    corrective: string | null;
  }[] = [
    { name: "all passed", items: freshItems("HYGIENE_KITCHEN"), counts: [5, 5, 0], overall: true, corrective: null },
    {
      name: "one of six failed",
      items: failing(freshItems("INGREDIENT_RECEIVING"), { 2: "Sayur layu, retur" }),
      counts: [6, 5, 1],
      overall: false,
      corrective: CORRECTIVE_ACTION_TEXT,
    },
    {
      name: "every item failed",
      items: failing(freshItems("PACKAGING"), { 0: "", 1: "", 2: "", 3: "", 4: "" }),
      counts: [5, 0, 5],
      overall: false,
      corrective: CORRECTIVE_ACTION_TEXT,
    },
  ];
  it.each(cases)("$name: counts, overall result and corrective text", ({ items, counts, overall, corrective }) => {
    const r = buildQcRecord(values(), items, SAVED_AT);
    expect([r.itemsTotal, r.itemsPassed, r.itemsFailed]).toEqual(counts);
    expect(r.overallPassed).toBe(overall);
    expect(r.correctiveActions).toBe(corrective);
  });

  it("stores each item as exactly {question, passed, notes}, keeping a note of an item switched back to passed", () => {
    const items = freshItems("INGREDIENT_RECEIVING");
    items[1] = { ...items[1], passed: false, notes: "Label expired tidak terbaca" };
    items[4] = { ...items[4], passed: false, notes: "Kurang 2 kg" };
    items[4] = { ...items[4], passed: true }; // switched back, note stays
    const stored = JSON.parse(buildQcRecord(values(), items, SAVED_AT).checklist) as unknown[];
    expect(stored).toHaveLength(6);
    for (const item of stored) expect(Object.keys(item as object)).toEqual(["question", "passed", "notes"]);
    expect(stored[0]).toEqual({ question: "Suhu chiller saat receiving ≤4°C", passed: true, notes: "" });
    expect(stored[1]).toEqual({
      question: "Tanggal kadaluarsa cek (FEFO)",
      passed: false,
      notes: "Label expired tidak terbaca",
    });
    expect(stored[4]).toEqual({ question: "Quantity sesuai PO", passed: true, notes: "Kurang 2 kg" });
    expect(parseChecklist(buildQcRecord(values(), items, SAVED_AT).checklist)).toEqual(stored);
  });

  it.each([
    ["", null],
    ["   ", null],
    ["Chiller 2 dicek ulang jam 10", "Chiller 2 dicek ulang jam 10"],
  ])("notes %j are stored as %j", (notes, stored) => {
    expect(buildQcRecord(values({ notes }), freshItems("HYGIENE_STAFF"), SAVED_AT).notes).toBe(stored);
  });
});

describe("the checks before saving", () => {
  it.each([
    { signer: "", officer: "", message: "Nama penandatangan wajib diisi" },
    { signer: "   ", officer: "staff-rina", message: "Nama penandatangan wajib diisi" },
    { signer: "Rina", officer: "  ", message: "Petugas wajib diisi" },
    { signer: "Rina", officer: "staff-rina", message: null },
  ])("signer $signer / officer $officer → $message", ({ signer, officer, message }) => {
    expect(qcFormError({ signedByName: signer, performedBy: officer })).toBe(message);
  });
});
