import { getISOWeek } from "date-fns";
import {
  MENU_STATUSES,
  type DailyMenu,
  type DailyMenuWithRecipe,
  type MenuStatus,
  type NewDailyMenu,
} from "@/entities/daily-menu";
import type { Recipe, RecipeCategory } from "@/entities/recipe";
import { formatNumber, formatRupiah } from "@/shared/lib/format";
import { copiedMenuId, generateEntityId, type IdSources } from "@/shared/lib/ids";
import { numberOf, onStepGrid, optionalNumberOf, optionalTextOf, z } from "@/shared/lib/form-schema";
import { addLocalDays, fromLocalDayKey, localDayKey, weekStartOf } from "@/shared/lib/local-date";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";
import { searchNeedle } from "@/shared/lib/text-search";

export const MENU_FORM_ID = "menu-form";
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

// ── Menu form ──────────────────────────────────────────────────────────────

const DATE = /^\d{4}-\d{2}-\d{2}$/;
const whole = (t: string) => t.trim() !== "" && onStepGrid(t, 0) && Number.isFinite(numberOf(t));

export const menuFormSchema = z.object({
  id: z.string().trim().min(1),
  date: z.string().regex(DATE),
  recipeId: z.string().min(1, "Pilih resep"),
  plannedPortions: z.string().refine((t) => whole(t) && numberOf(t) >= 1),
  actualPortions: z.string().refine((t) => t.trim() === "" || (whole(t) && numberOf(t) >= 0)),
  status: z.enum(MENU_STATUSES),
  notes: z.string(),
});

export type MenuFormValues = z.infer<typeof menuFormSchema>;

export function menuFormDefaults(
  initial: DailyMenu | undefined,
  defaultDate: Date | undefined,
  now: Date = new Date(),
  sources: IdSources = {},
): MenuFormValues {
  if (initial) {
    return {
      id: initial.id,
      date: localDayKey(initial.date),
      recipeId: initial.recipeId,
      plannedPortions: String(initial.plannedPortions),
      actualPortions: initial.actualPortions === null ? "" : String(initial.actualPortions),
      status: initial.status,
      notes: initial.notes ?? "",
    };
  }
  return {
    id: generateEntityId("DM", { now: () => now, ...sources }),
    date: localDayKey(defaultDate ?? now),
    recipeId: "",
    plannedPortions: "2500",
    actualPortions: "",
    status: "DRAFT",
    notes: "",
  };
}

/** Set the first time the menu leaves DRAFT, and never cleared afterwards. */
export function approvalStamp(status: MenuStatus, existing: Date | null | undefined, now: Date): Date | null {
  if (existing) return existing;
  return status !== "DRAFT" ? now : null;
}

export function buildMenuRecord(
  values: MenuFormValues,
  initial: DailyMenu | undefined,
  now: Date = new Date(),
): NewDailyMenu & { createdAt: Date; updatedAt: Date } {
  return {
    id: values.id.trim(),
    date: fromLocalDayKey(values.date),
    recipeId: values.recipeId,
    plannedPortions: numberOf(values.plannedPortions),
    actualPortions: optionalNumberOf(values.actualPortions),
    status: values.status,
    notes: optionalTextOf(values.notes),
    approvedAt: approvalStamp(values.status, initial?.approvedAt, now),
    approvedBy: initial?.approvedBy ?? null,
    createdAt: initial?.createdAt ?? now,
    updatedAt: now,
  };
}

/**
 * The form's recipe choices: the active recipes by name, plus, when editing, the menu's own
 * recipe if it is no longer active (so the edit keeps it).
 */
export function recipeChoices(
  active: readonly Pick<Recipe, "id" | "name">[],
  own: Pick<Recipe, "id" | "name"> | undefined,
): Pick<Recipe, "id" | "name">[] {
  if (!own || active.some((r) => r.id === own.id)) return [...active];
  return [...active, own].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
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

/**
 * A new menu's id must not be one already stored: saving would overwrite that menu. The
 * refusal names the menu by its recipe (else its date), or null when the id is free.
 */
export function takenMenuIdMessage(id: string, rows: readonly DailyMenuWithRecipe[]): string | null {
  const wanted = id.trim();
  const found = rows.find((r) => r.menu.id === wanted);
  if (!found) return null;
  const name = found.recipe?.name ?? localDayKey(found.menu.date);
  return `ID "${wanted}" sudah dipakai oleh menu "${name}". Pakai ID berbeda.`;
}
