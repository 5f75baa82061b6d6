import type { DailyMenuWithRecipe } from "@/entities/daily-menu";
import { parseTags, type AgeGroup, type Recipe } from "@/entities/recipe";
import { AKG_COMPLIANCE_THRESHOLD, AKG_PER_MEAL, akgPercentage, type AkgTarget } from "@/shared/constants/akg";
import { localDayKey } from "@/shared/lib/local-date";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";

export const MISSING = "—";
const DAY_MS = 24 * 60 * 60 * 1000;

/** A recipe's score for an age group from its stored per-portion values (missing counts 0). */
export function recipeScoreFor(recipe: Recipe, group: AgeGroup): number {
  return akgPercentage(
    {
      kcal: recipe.caloriesPerPortion ?? 0,
      protein: recipe.proteinPerPortion ?? 0,
      iron: recipe.ironPerPortion ?? 0,
      vitA: recipe.vitAPerPortion ?? 0,
    },
    group,
  );
}

/** The menus of the week that begins at `monday`: [monday, monday + 7 × 24 h). */
export function weekMenus(rows: readonly DailyMenuWithRecipe[], monday: Date): DailyMenuWithRecipe[] {
  const start = monday.getTime();
  const end = start + 7 * DAY_MS;
  return rows.filter((r) => r.menu.date.getTime() >= start && r.menu.date.getTime() < end);
}

/** Monday to Sunday: each day's score (mean of its menus' scores, halves up), or null without one. */
export function dayScores(week: readonly DailyMenuWithRecipe[], monday: Date, group: AgeGroup): (number | null)[] {
  const byDay = new Map<string, number[]>();
  for (const { menu, recipe } of week) {
    if (!recipe) continue;
    const key = localDayKey(menu.date);
    const list = byDay.get(key) ?? [];
    list.push(recipeScoreFor(recipe, group));
    byDay.set(key, list);
  }
  return Array.from({ length: 7 }, (_, i) => {
    const key = localDayKey(new Date(monday.getFullYear(), monday.getMonth(), monday.getDate() + i));
    const scores = byDay.get(key);
    return scores ? roundHalfUp(scores.reduce((s, v) => s + v, 0) / scores.length) : null;
  });
}

export interface WeekSummary {
  /** Days with a score. */
  scored: number;
  /** Mean of the day scores, halves up; 0 when none. */
  score: number;
  passing: number;
  meets: boolean;
}

export function weekSummary(days: readonly (number | null)[]): WeekSummary {
  const scores = days.filter((d): d is number => d !== null);
  const score = scores.length ? roundHalfUp(scores.reduce((s, v) => s + v, 0) / scores.length) : 0;
  return {
    scored: scores.length,
    score,
    passing: scores.filter((s) => s >= AKG_COMPLIANCE_THRESHOLD).length,
    meets: score >= AKG_COMPLIANCE_THRESHOLD,
  };
}

/** Bar height in per cent of the chart: a scored day up to full height, an empty day a stub. */
export const barHeight = (score: number | null) => (score === null ? 8 : Math.min(100, score * 0.85));

// ── Protein variety ────────────────────────────────────────────────────────

export const PROTEIN_KEYWORDS = [
  { family: "Ayam", words: ["ayam"], color: "var(--c-sorvel-600)" },
  { family: "Telur", words: ["telur"], color: "#f59e0b" },
  { family: "Ikan", words: ["ikan", "tuna", "kakap", "tongkol", "teri", "lele"], color: "var(--c-info)" },
  { family: "Tempe / Tahu", words: ["tempe", "tahu"], color: "#a16207" },
  { family: "Daging sapi", words: ["sapi", "rendang"], color: "var(--c-danger)" },
  { family: "Susu", words: ["susu"], color: "#0ea5e9" },
] as const;

export const VARIETY_WARN_BELOW = 4;

export interface VarietyRow {
  family: string;
  color: string;
  count: number;
}

/**
 * Protein families of the menus dated from 14 × 24 h before today on (later ones too), each menu
 * counting once per family; by count, ties in the families' order.
 */
export function proteinVariety(
  rows: readonly DailyMenuWithRecipe[],
  today: Date,
): { rows: VarietyRow[]; kinds: number } {
  const from = today.getTime() - 14 * DAY_MS;
  const counts: number[] = PROTEIN_KEYWORDS.map(() => 0);
  for (const { menu, recipe } of rows) {
    if (!recipe || menu.date.getTime() < from) continue;
    const text = [recipe.name, recipe.cuisine ?? "", ...parseTags(recipe.tags)].join(" ").toLowerCase();
    PROTEIN_KEYWORDS.forEach((k, i) => {
      if (k.words.some((w) => text.includes(w))) counts[i] += 1;
    });
  }
  const list = PROTEIN_KEYWORDS.map((k, i) => ({ family: k.family, color: k.color, count: counts[i] }));
  // Array.prototype.sort is stable, so equal counts keep the families' order.
  list.sort((a, b) => b.count - a.count);
  return { rows: list, kinds: counts.filter((c) => c > 0).length };
}

// ── Recipe profile ─────────────────────────────────────────────────────────

type StoredField =
  | "caloriesPerPortion"
  | "proteinPerPortion"
  | "fatPerPortion"
  | "carbsPerPortion"
  | "fiberPerPortion"
  | "calciumPerPortion"
  | "ironPerPortion"
  | "vitAPerPortion"
  | "vitCPerPortion";

const FIBRE_TARGET = 8;

const PROFILE_ROWS: readonly { name: string; field: StoredField; target: keyof AkgTarget | null; unit: string }[] = [
  { name: "Kalori", field: "caloriesPerPortion", target: "kcal", unit: "kcal" },
  { name: "Protein", field: "proteinPerPortion", target: "protein", unit: "g" },
  { name: "Lemak", field: "fatPerPortion", target: "fat", unit: "g" },
  { name: "Karbohidrat", field: "carbsPerPortion", target: "carbs", unit: "g" },
  { name: "Serat", field: "fiberPerPortion", target: null, unit: "g" },
  { name: "Kalsium", field: "calciumPerPortion", target: "calcium", unit: "mg" },
  { name: "Zat Besi", field: "ironPerPortion", target: "iron", unit: "mg" },
  { name: "Vit. A", field: "vitAPerPortion", target: "vitA", unit: "µg" },
  { name: "Vit. C", field: "vitCPerPortion", target: "vitC", unit: "mg" },
];

export interface ProfileRow {
  name: string;
  value: number;
  target: number;
  unit: string;
  percent: number;
}

export function recipeProfile(recipe: Recipe, group: AgeGroup): ProfileRow[] {
  const targets = AKG_PER_MEAL[group];
  return PROFILE_ROWS.map((row) => {
    const value = recipe[row.field] ?? 0;
    const target = row.target === null ? FIBRE_TARGET : targets[row.target];
    return { name: row.name, value, target, unit: row.unit, percent: target === 0 ? 0 : (value / target) * 100 };
  });
}

/** The row with the lowest per cent among rows with a target and a value; the first on ties. */
export function largestDeficit(rows: readonly ProfileRow[]): ProfileRow | null {
  let worst: ProfileRow | null = null;
  for (const row of rows) {
    if (row.target > 0 && row.value > 0 && (worst === null || row.percent < worst.percent)) worst = row;
  }
  return worst;
}

/** "350.0 / 700 kcal"; whole for vitamin A; a dash for 0. */
export function profileValueText(row: ProfileRow): string {
  const value =
    row.value === 0 ? MISSING : row.name === "Vit. A" ? String(roundHalfUp(row.value)) : toFixedHalfUp(row.value, 1);
  return `${value} / ${row.target} ${row.unit}`;
}

export function percentText(percent: number): string {
  return percent === 0 ? MISSING : `${Math.min(999, roundHalfUp(percent))}%`;
}

export const barWidth = (percent: number) => Math.min(100, percent);
export const passes = (percent: number) => percent >= AKG_COMPLIANCE_THRESHOLD;

export const deficitWarning = (row: ProfileRow) =>
  `${row.name} hanya ${roundHalfUp(row.percent)}% dari target — perlu bahan lebih kaya nutrient ini di resep berikutnya.`;

/** The chosen recipe, else the first of the list (by name). */
export function chosenRecipe(recipes: readonly Recipe[], id: string | null): Recipe | undefined {
  return (id === null ? undefined : recipes.find((r) => r.id === id)) ?? recipes[0];
}
