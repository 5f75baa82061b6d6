import { getISOWeek } from "date-fns";
import type { DailyMenu, DailyMenuWithRecipe, NewDailyMenu } from "@/entities/daily-menu";
import type { Recipe, RecipeCategory } from "@/entities/recipe";
import { formatNumber, formatRupiah } from "@/shared/lib/format";
import { copiedMenuId, type IdSources } from "@/shared/lib/ids";
import { addLocalDays, localDayKey, weekStartOf } from "@/shared/lib/local-date";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";
import { searchNeedle } from "@/shared/lib/text-search";

export const MISSING = "—";

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"];
export const DAY_NAMES = ["Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"] as const;

/** "Mei 2026 · Minggu 20", or "Des–Jan 2027 · Minggu 53" across a month end (the Sunday's year). */
export function weekLabel(monday: Date): string {
  const sunday = addLocalDays(monday, 6);
  const months =
    monday.getMonth() === sunday.getMonth()
      ? `${MONTHS[monday.getMonth()]} ${monday.getFullYear()}`
      : `${MONTHS[monday.getMonth()]}–${MONTHS[sunday.getMonth()]} ${sunday.getFullYear()}`;
  return `${months} · Minggu ${getISOWeek(monday)}`;
}

/** The seven local midnights of the week that begins on `monday`. */
export function weekDays(monday: Date): Date[] {
  return DAY_NAMES.map((_, i) => addLocalDays(monday, i));
}

/** Colour slot 0–6 of a text: an unsigned 32-bit ×31 hash over its UTF-16 code units. */
export function tagIndexFor(text: string): number {
  let h = 0;
  for (let i = 0; i < text.length; i++) h = (Math.imul(h, 31) + text.charCodeAt(i)) >>> 0;
  return h % 7;
}

/** A tile's slot: by the recipe's name, else by the menu's recipe id. */
export const tileSlot = (row: DailyMenuWithRecipe) => tagIndexFor(row.recipe?.name ?? row.menu.recipeId);

/** The menus dated in [from, from + days calendar days), in list order. */
export function menusBetween<T extends { menu: Pick<DailyMenu, "date"> }>(
  rows: readonly T[],
  from: Date,
  days: number,
): T[] {
  const start = from.getTime();
  const end = addLocalDays(from, days).getTime();
  return rows.filter((r) => {
    const t = r.menu.date.getTime();
    return t >= start && t < end;
  });
}

/** Menus by the local calendar day (YYYY-MM-DD) of their date, each day in list order. */
export function groupByDay(rows: readonly DailyMenuWithRecipe[]): Map<string, DailyMenuWithRecipe[]> {
  const byDay = new Map<string, DailyMenuWithRecipe[]>();
  for (const row of rows) {
    const key = localDayKey(row.menu.date);
    const list = byDay.get(key);
    if (list) list.push(row);
    else byDay.set(key, [row]);
  }
  return byDay;
}

/** The kind of a recipe for the variety count: its cuisine, else its name's second word. */
export function recipeKind(recipe: Pick<Recipe, "cuisine" | "name"> | undefined): string {
  if (!recipe) return "";
  if (recipe.cuisine) return recipe.cuisine;
  return recipe.name.trim().split(/\s+/)[1] ?? "";
}

export const VARIETY_OF = 7;

export interface WeekFigures {
  portions: number;
  /** Rounded rupiah. */
  cost: number;
  /** Mean stored score over menus whose recipe has one; null when none. */
  akgMean: number | null;
  kinds: number;
  count: number;
}

export function weekFigures(rows: readonly DailyMenuWithRecipe[]): WeekFigures {
  let portions = 0;
  let cost = 0;
  let scoreSum = 0;
  let scored = 0;
  const kinds = new Set<string>();
  for (const { menu, recipe } of rows) {
    portions += menu.plannedPortions;
    cost += (recipe?.costPerPortion ?? 0) * menu.plannedPortions;
    if (recipe?.akgPercentage !== null && recipe?.akgPercentage !== undefined) {
      scoreSum += recipe.akgPercentage;
      scored += 1;
    }
    const kind = recipeKind(recipe);
    if (kind) kinds.add(kind);
  }
  return {
    portions,
    cost: roundHalfUp(cost),
    akgMean: scored > 0 ? scoreSum / scored : null,
    kinds: kinds.size,
    count: rows.length,
  };
}

export interface FigureCell {
  label: string;
  value: string;
  unit: string | null;
  good: boolean;
}

/** The five cells of the week's strip, in order. */
export function figureCells(f: WeekFigures): FigureCell[] {
  const akgShown = f.akgMean !== null && f.akgMean !== 0;
  return [
    { label: "Total Porsi (mgg)", value: formatNumber(f.portions), unit: "porsi", good: f.portions > 0 },
    { label: "Biaya proyeksi", value: f.cost === 0 ? MISSING : formatRupiah(f.cost), unit: null, good: false },
    {
      label: "AKG rata-rata",
      value: akgShown ? toFixedHalfUp(f.akgMean as number, 1) : MISSING,
      unit: akgShown ? "%" : null,
      good: akgShown && (f.akgMean as number) >= 90,
    },
    { label: "Variasi menu", value: `${f.kinds}/${VARIETY_OF}`, unit: "jenis", good: f.kinds >= 4 },
    { label: "Menu terjadwal", value: String(f.count), unit: "menu", good: f.count > 0 },
  ];
}

export function headerSubtitle(f: WeekFigures): string {
  if (f.count === 0) return "Belum ada menu untuk minggu ini · klik tanggal di kalender untuk mulai";
  return `Minggu ini: ${f.count} menu · AKG rata-rata ${roundHalfUp(f.akgMean ?? 0)}%`;
}

/** Tile and rail score pill: green from the pass mark. */
export const scoreTone = (score: number) => (roundHalfUp(score) >= 90 ? "green" : "amber");

// ── Recipe library ─────────────────────────────────────────────────────────

export type RailChip = "ALL" | Extract<RecipeCategory, "MAKANAN_UTAMA" | "LAUK_PAUK" | "SAYUR" | "BUAH" | "SNACK">;

export const RAIL_CHIPS: readonly { key: RailChip; label: string }[] = [
  { key: "ALL", label: "Semua" },
  { key: "MAKANAN_UTAMA", label: "Utama" },
  { key: "LAUK_PAUK", label: "Lauk" },
  { key: "SAYUR", label: "Sayur" },
  { key: "BUAH", label: "Buah" },
  { key: "SNACK", label: "Snack" },
];

export function railRecipes(recipes: readonly Recipe[], search: string, chip: RailChip): Recipe[] {
  const needle = searchNeedle(search);
  return recipes.filter(
    (r) => (chip === "ALL" || r.category === chip) && (needle === "" || r.name.toLowerCase().includes(needle)),
  );
}

// ── Copy of last week ──────────────────────────────────────────────────────

/** The current week's Monday and last week's menus, whatever week the calendar shows. */
export function lastWeekMenus(rows: readonly DailyMenuWithRecipe[], now: Date): DailyMenuWithRecipe[] {
  return menusBetween(rows, addLocalDays(weekStartOf(now), -7), 7);
}

/** New DRAFT menus seven local days later; every other field carried, approval included. */
export function copiedMenus(
  source: readonly DailyMenu[],
  now: Date,
  sources: IdSources = {},
): (NewDailyMenu & { createdAt: Date; updatedAt: Date })[] {
  return source.map((m) => {
    const date = addLocalDays(m.date, 7);
    return {
      id: copiedMenuId(date, m.recipeId, sources),
      date,
      recipeId: m.recipeId,
      plannedPortions: m.plannedPortions,
      actualPortions: m.actualPortions,
      status: "DRAFT",
      notes: m.notes,
      approvedAt: m.approvedAt,
      approvedBy: m.approvedBy,
      createdAt: now,
      updatedAt: now,
    };
  });
}
