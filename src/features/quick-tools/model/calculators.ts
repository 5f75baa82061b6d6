import type { RecipeWithIngredients } from "@/entities/recipe";
import { AKG_COMPLIANCE_THRESHOLD, AKG_PER_MEAL, akgPercentage, type AkgAgeGroup } from "@/shared/constants/akg";
import { formatRupiah } from "@/shared/lib/format";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";

/** A typed number; an empty or non-numeric entry counts as 0. */
export function numberOrZero(text: string): number {
  const t = text.trim();
  if (t === "") return 0;
  const n = Number(t);
  return Number.isFinite(n) ? n : 0;
}

/** Whole rupiah, halves upward, only when shown. */
export const rupiah = (value: number) => formatRupiah(roundHalfUp(value));

// ---- nutrition score ----

export interface AkgInputs {
  group: AkgAgeGroup;
  kcal: string;
  protein: string;
  iron: string;
  vitA: string;
}

export const AKG_DEFAULTS: AkgInputs = { group: "SD", kcal: "700", protein: "25", iron: "8", vitA: "450" };

export type AkgNutrient = "kcal" | "protein" | "iron" | "vitA";

export const AKG_NUTRIENTS: readonly { key: AkgNutrient; label: string; field: string; unit: string }[] = [
  { key: "kcal", label: "Kalori", field: "Kalori (kcal)", unit: "kcal" },
  { key: "protein", label: "Protein", field: "Protein (g)", unit: "g" },
  { key: "iron", label: "Zat Besi", field: "Zat Besi (mg)", unit: "mg" },
  { key: "vitA", label: "Vit. A", field: "Vit. A (µg)", unit: "µg" },
];

/** A bar is green from this share of its target. */
export const AKG_BAR_GOOD_SHARE = 80;

export interface AkgRow {
  key: AkgNutrient;
  label: string;
  unit: string;
  value: number;
  target: number;
  /** value / target × 100, 0 when the target is 0. */
  share: number;
  /** Filled part of the bar, 0–100. */
  fill: number;
  good: boolean;
}

export interface AkgResult {
  score: number;
  meets: boolean;
  verdict: string;
  rows: AkgRow[];
}

export function akgResult(inputs: AkgInputs): AkgResult {
  const portion = {
    kcal: numberOrZero(inputs.kcal),
    protein: numberOrZero(inputs.protein),
    iron: numberOrZero(inputs.iron),
    vitA: numberOrZero(inputs.vitA),
  };
  const targets = AKG_PER_MEAL[inputs.group];
  const score = akgPercentage(portion, inputs.group);
  const meets = score >= AKG_COMPLIANCE_THRESHOLD;
  const rows = AKG_NUTRIENTS.map(({ key, label, unit }) => {
    const value = portion[key];
    const target = targets[key];
    const share = target === 0 ? 0 : (value / target) * 100;
    return {
      key,
      label,
      unit,
      value,
      target,
      share,
      fill: Math.max(0, Math.min(100, share)),
      good: share >= AKG_BAR_GOOD_SHARE,
    };
  });
  const verdict = meets ? `Memenuhi (≥${AKG_COMPLIANCE_THRESHOLD}%)` : `Belum cukup (<${AKG_COMPLIANCE_THRESHOLD}%)`;
  return { score, meets, verdict, rows };
}

// ---- portion calculator and recipe scaler ----

export interface ScaledLine {
  id: string;
  name: string;
  quantity: number;
  unit: string;
  cost: number;
}

function scaledLines(
  items: RecipeWithIngredients["items"],
  factor: number,
  nameOf: (item: RecipeWithIngredients["items"][number]) => string,
): { lines: ScaledLine[]; total: number } {
  let total = 0;
  const lines = items.map((item) => {
    const quantity = item.quantity * factor;
    const cost = (item.ingredient?.averagePricePerUnit ?? 0) * quantity;
    total += cost;
    return { id: item.id, name: nameOf(item), quantity, unit: item.unit, cost };
  });
  return { lines, total };
}

/** The portion target: below 1, empty or non-numeric becomes 1. */
export function portionTarget(text: string): number {
  const t = text.trim();
  const n = t === "" ? NaN : Number(t);
  return Number.isFinite(n) && n >= 1 ? n : 1;
}

export function portionScale(target: number, base: number): number {
  return target > 0 && base > 0 ? target / base : 1;
}

export interface PortionResult {
  scale: number;
  lines: ScaledLine[];
  total: number;
  perPortion: number;
}

export function portionResult(recipe: RecipeWithIngredients, target: number): PortionResult {
  const scale = portionScale(target, recipe.recipe.baseServingSize);
  const { lines, total } = scaledLines(recipe.items, scale, (item) => item.ingredient?.name ?? "(unknown)");
  return { scale, lines, total, perPortion: total / target };
}

/** The scaler's target: an empty or non-numeric entry counts as 0 (no result). */
export const scalerTarget = numberOrZero;

export interface ScalerResult {
  base: number;
  ratio: number;
  lines: ScaledLine[];
  total: number;
}

/** Null without a target above 0. A base of 0 or less counts as 1, as every scaling does. */
export function scaleRecipe(recipe: RecipeWithIngredients, target: number): ScalerResult | null {
  if (!(target > 0)) return null;
  const base = recipe.recipe.baseServingSize;
  const ratio = target / (base > 0 ? base : 1);
  const { lines, total } = scaledLines(recipe.items, ratio, (item) => item.ingredient?.name ?? item.ingredientId);
  return { base, ratio, lines, total };
}

/** Scale, ratio and quantities: two decimals with a decimal point. */
export const fixed2 = (value: number) => toFixedHalfUp(value, 2);

// ---- unit converter ----

export type UnitKind = "weight" | "volume";

export const UNITS = [
  { value: "g", label: "gram (g)", kind: "weight", base: 1, symbol: "g" },
  { value: "kg", label: "kilogram (kg)", kind: "weight", base: 1000, symbol: "kg" },
  { value: "mg", label: "miligram (mg)", kind: "weight", base: 0.001, symbol: "mg" },
  { value: "ml", label: "mililiter (ml)", kind: "volume", base: 1, symbol: "ml" },
  { value: "l", label: "liter (L)", kind: "volume", base: 1000, symbol: "L" },
  { value: "sendok_makan", label: "sendok makan", kind: "volume", base: 15, symbol: "sendok makan" },
  { value: "sendok_teh", label: "sendok teh", kind: "volume", base: 5, symbol: "sendok teh" },
  { value: "gelas", label: "gelas (250ml)", kind: "volume", base: 250, symbol: "gelas (250ml)" },
] as const satisfies readonly { value: string; label: string; kind: UnitKind; base: number; symbol: string }[];

export type UnitValue = (typeof UNITS)[number]["value"];
type Unit = (typeof UNITS)[number];

export function unitOf(value: UnitValue): Unit {
  return UNITS.find((u) => u.value === value) ?? UNITS[0];
}

export function unitsOfKind(kind: UnitKind): Unit[] {
  return UNITS.filter((u) => u.kind === kind);
}

/** "Ke" after "Dari" changed: kept within the same kind, else the kind's first unit. */
export function toUnitAfter(from: UnitValue, to: UnitValue): UnitValue {
  const kind = unitOf(from).kind;
  return unitOf(to).kind === kind ? to : unitsOfKind(kind)[0].value;
}

export function convertUnit(value: number, from: UnitValue, to: UnitValue): number {
  return (value * unitOf(from).base) / unitOf(to).base;
}

/** Indonesian grouping with at most `decimals` decimals, halves upward: 16666.66666 → "16.666,6667". */
export function formatGrouped(value: number, decimals: number): string {
  if (!Number.isFinite(value)) return "—";
  const rounded = roundHalfUp(Math.abs(value), decimals);
  const [whole, frac = ""] = rounded.toFixed(decimals).split(".");
  const grouped = whole.replace(/\B(?=(\d{3})+(?!\d))/g, ".");
  const digits = frac.replace(/0+$/, "");
  const text = digits ? `${grouped},${digits}` : grouped;
  return value < 0 && text !== "0" ? `-${text}` : text;
}

export const CONVERTER_DECIMALS = 4;

export function formatConverted(value: number, to: UnitValue): string {
  return `${formatGrouped(value, CONVERTER_DECIMALS)} ${unitOf(to).symbol}`;
}
