import { describe, expect, it } from "vitest";
import type { ProductionBatch } from "@/entities/production-batch";
import type { Staff } from "@/entities/staff";
import {
  buildBatchRecord,
  cookLeadOptions,
  formValuesOf,
  parseTriBool,
  temperatureState,
  validateBatchForm,
  type BatchFormValues,
} from "./model";

const NOW = new Date("2026-05-08T12:00:00+07:00");
const EARLIER = new Date("2026-05-08T08:00:00+07:00");
const H4 = 4 * 3_600_000;

function batch(over: Partial<ProductionBatch> = {}): ProductionBatch {
  return {
    id: "B-1",
    batchNumber: "BATCH-1",
    dailyMenuId: "DM-1",
    recipeId: "R-001",
    scheduledStartAt: EARLIER,
    actualStartAt: EARLIER,
    actualCompletedAt: null,
    holdingTimeStart: null,
    holdingTimeDeadline: null,
    plannedPortions: 500,
    actualPortions: null,
    cookLeadId: null,
    cookTeam: null,
    finalTemperature: null,
    appearanceCheck: null,
    tasteCheck: null,
    notes: null,
    status: "IN_PROGRESS",
    totalIngredientCost: 100,
    laborCost: null,
    utilityCost: null,
    totalCost: 100,
    costPerPortion: 2,
    createdAt: EARLIER,
    updatedAt: EARLIER,
    ...over,
  };
}

const values = (over: Partial<BatchFormValues> = {}): BatchFormValues => ({
  ...formValuesOf(batch()),
  finalTemperature: "78.5",
  ...over,
});

describe("form values", () => {
  it("starts at 0 °C and the plan without stored values", () => {
    expect(formValuesOf(batch())).toEqual({
      finalTemperature: "0",
      actualPortions: "500",
      appearanceCheck: "",
      tasteCheck: "",
      cookLeadId: "",
      cookTeam: "",
      notes: "",
    });
  });

  it("starts from the stored values", () => {
    const b = batch({
      finalTemperature: 79.2,
      actualPortions: 480,
      appearanceCheck: true,
      tasteCheck: false,
      cookLeadId: "staff-budi",
      cookTeam: "Sari",
      notes: "ok",
    });
    expect(formValuesOf(b)).toEqual({
      finalTemperature: "79.2",
      actualPortions: "480",
      appearanceCheck: "true",
      tasteCheck: "false",
      cookLeadId: "staff-budi",
      cookTeam: "Sari",
      notes: "ok",
    });
  });

  it.each([
    ["true", true],
    ["false", false],
    ["", null],
    [null, null],
    ["maybe", null],
  ] as const)("parseTriBool(%j) = %j", (text, expected) => {
    expect(parseTriBool(text)).toBe(expected);
  });
});

describe("validation", () => {
  it.each([
    // [field values, capture, expected errors]
    [{}, true, {}],
    [{ finalTemperature: "" }, true, { finalTemperature: "Suhu inti wajib diisi" }],
    [{ finalTemperature: "0" }, true, { finalTemperature: "Suhu inti wajib diisi" }],
    [{ finalTemperature: "" }, false, {}],
    [{ finalTemperature: "0" }, false, {}],
    [{ finalTemperature: "-1" }, false, { finalTemperature: "Suhu tidak boleh negatif" }],
    [{ finalTemperature: "200" }, true, {}],
    [{ finalTemperature: "200.1" }, true, { finalTemperature: "Suhu di luar batas wajar" }],
    [{ finalTemperature: "78.55" }, true, { finalTemperature: "Invalid input" }],
    [{ finalTemperature: "70.3" }, true, {}],
    [{ actualPortions: "-1" }, true, { actualPortions: "Porsi tidak boleh negatif" }],
    [{ actualPortions: "1.5" }, true, { actualPortions: "Invalid input" }],
    [{ actualPortions: "" }, false, { actualPortions: "Invalid input" }],
    [{ actualPortions: "0" }, true, {}],
  ] as const)("%j (capture %s) → %j", (over, capture, expected) => {
    expect(validateBatchForm(values(over), capture)).toEqual(expected);
  });

  it("lists errors in form order", () => {
    const errors = validateBatchForm(values({ finalTemperature: "0", actualPortions: "-3" }), true);
    expect(Object.keys(errors)).toEqual(["finalTemperature", "actualPortions"]);
  });
});

describe("record builders", () => {
  it("capture: seven values, HOLDING, stamps now and a deadline 4 h later", () => {
    const form = values({
      finalTemperature: "70",
      actualPortions: "480",
      appearanceCheck: "true",
      tasteCheck: "false",
      cookLeadId: "staff-budi",
      cookTeam: "  ",
      notes: "",
    });
    const out = buildBatchRecord(batch(), form, "HOLDING", NOW);
    expect(out).toEqual({
      ...batch(),
      finalTemperature: 70,
      actualPortions: 480,
      appearanceCheck: true,
      tasteCheck: false,
      cookLeadId: "staff-budi",
      cookTeam: null,
      notes: null,
      status: "HOLDING",
      actualCompletedAt: NOW,
      holdingTimeStart: NOW,
      holdingTimeDeadline: new Date(NOW.getTime() + H4),
      updatedAt: NOW,
    });
  });

  it("capture keeps each stamp that is already set", () => {
    const stored = new Date("2026-05-08T09:00:00+07:00");
    const deadline = new Date("2026-05-08T13:00:00+07:00");
    const out = buildBatchRecord(
      batch({ actualCompletedAt: stored, holdingTimeStart: null, holdingTimeDeadline: deadline }),
      values(),
      "HOLDING",
      NOW,
    );
    expect(out.actualCompletedAt).toEqual(stored);
    expect(out.holdingTimeStart).toEqual(NOW);
    expect(out.holdingTimeDeadline).toEqual(deadline);
  });

  it("edit changes neither status nor stamps, and keeps fields the form does not show", () => {
    const deadline = new Date("2026-05-08T14:00:00+07:00");
    const held = batch({
      status: "HOLDING",
      actualCompletedAt: EARLIER,
      holdingTimeStart: EARLIER,
      holdingTimeDeadline: deadline,
    });
    const out = buildBatchRecord(held, values({ finalTemperature: "", notes: "koreksi" }), undefined, NOW);
    expect(out.status).toBe("HOLDING");
    expect(out.holdingTimeDeadline).toEqual(deadline);
    expect(out.actualCompletedAt).toEqual(EARLIER);
    expect(out.finalTemperature).toBe(0);
    expect(out.notes).toBe("koreksi");
    expect(out.totalCost).toBe(100);
    expect(out.costPerPortion).toBe(2);
    expect(out.updatedAt).toEqual(NOW);
  });
});

describe("temperature indicator", () => {
  it.each([
    ["", "none"],
    ["0", "none"],
    ["0.1", "low"],
    ["74.9", "low"],
    ["75", "ok"],
    ["92", "ok"],
    ["-3", "none"],
    ["abc", "none"],
  ] as const)("%j → %s", (text, state) => {
    expect(temperatureState(text)).toBe(state);
  });
});

describe("head-cook choices", () => {
  const person = (id: string, role: Staff["role"], status: Staff["status"], nickname: string | null): Staff =>
    ({ id, fullName: `Full ${id}`, nickname, role, status }) as Staff;

  it("lists cooks and assistant cooks whatever their status, in list order", () => {
    const list = [
      person("a", "KOKI", "INACTIVE", "Budi"),
      person("b", "DRIVER", "ACTIVE", "Dedi"),
      person("c", "ASISTEN_KOKI", "ON_LEAVE", null),
      person("d", "QC_OFFICER", "ACTIVE", "Rina"),
    ];
    expect(cookLeadOptions(list)).toEqual([
      { value: "a", label: "Budi (KOKI)" },
      { value: "c", label: "Full c (ASISTEN_KOKI)" },
    ]);
  });
});
