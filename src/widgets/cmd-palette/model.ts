import { format } from "date-fns";
import { id as localeId } from "date-fns/locale";
import type { DailyMenu } from "@/entities/daily-menu";
import type { Distribution } from "@/entities/distribution";
import type { Ingredient } from "@/entities/ingredient";
import type { ProductionBatch } from "@/entities/production-batch";
import type { Recipe } from "@/entities/recipe";
import type { School } from "@/entities/sekolah";
import type { Staff } from "@/entities/staff";
import type { Supplier } from "@/entities/supplier";
import { ROUTES } from "@/shared/constants";

export type ResultType =
  "navigation" | "recipe" | "ingredient" | "supplier" | "school" | "staff" | "batch" | "distribution" | "menu";

export type ResultIcon =
  | "house"
  | "calendar"
  | "book"
  | "leaf"
  | "package"
  | "chef"
  | "truck"
  | "flask"
  | "shield"
  | "history"
  | "school"
  | "store"
  | "users"
  | "sparkles"
  | "coins"
  | "file"
  | "cart";

export interface Result {
  id: string;
  type: ResultType;
  title: string;
  subtitle?: string;
  to: string;
  params?: { id: string };
  icon: ResultIcon;
  group: string;
}

const nav = (slug: string, title: string, to: string, icon: ResultIcon): Result => ({
  id: `nav-${slug}`,
  type: "navigation",
  title,
  to,
  icon,
  group: "Navigasi",
});

export const NAV_RESULTS: readonly Result[] = [
  nav("dashboard", "Dasbor", ROUTES.dashboard, "house"),
  nav("menu", "Perencanaan Menu", ROUTES.menuPlanning, "calendar"),
  nav("recipes", "Bank Resep", ROUTES.recipes, "book"),
  nav("ingredients", "Katalog Bahan", ROUTES.ingredients, "leaf"),
  nav("inventory", "Stok Bahan", ROUTES.inventory, "package"),
  nav("production", "Produksi", ROUTES.production, "chef"),
  nav("distribution", "Distribusi", ROUTES.distribution, "truck"),
  nav("sample", "Bank Sampel", ROUTES.sampleBank, "flask"),
  nav("qc", "QC & Higiene", ROUTES.qcDaily, "shield"),
  nav("trace", "Telusur Insiden", ROUTES.traceability, "history"),
  nav("schools", "Sekolah Mitra", ROUTES.schools, "school"),
  nav("suppliers", "Supplier UMKM", ROUTES.suppliers, "store"),
  nav("staff", "Tim & Shift", ROUTES.staff, "users"),
  nav("nutrition", "Lab Gizi", ROUTES.nutritionLab, "sparkles"),
  nav("finance", "Keuangan", ROUTES.finance, "coins"),
  nav("budget", "Anggaran", ROUTES.budget, "coins"),
  nav("reports", "Laporan BGN", ROUTES.reports, "file"),
  nav("shopping", "Daftar Belanja", ROUTES.shoppingList, "cart"),
];

export const DEFAULT_COUNT = 15;
export const MAX_RESULTS = 40;
const RECENT_LIMIT = 50;

export interface RecordLists {
  recipes?: readonly Recipe[];
  ingredients?: readonly Ingredient[];
  suppliers?: readonly Supplier[];
  schools?: readonly School[];
  staff?: readonly Staff[];
  batches?: readonly ProductionBatch[];
  distributions?: readonly Distribution[];
  menus?: readonly DailyMenu[];
}

const newestFirst = <T>(list: readonly T[], at: (r: T) => Date | null) =>
  [...list].sort((a, b) => (at(b)?.getTime() ?? -Infinity) - (at(a)?.getTime() ?? -Infinity)).slice(0, RECENT_LIMIT);

/** The record entries, in kind order, from the lists as the cache holds them. */
export function buildRecordResults(l: RecordLists): Result[] {
  const out: Result[] = [];
  for (const r of l.recipes ?? []) {
    if (!r.isActive) continue;
    out.push({
      id: `recipe-${r.id}`,
      type: "recipe",
      title: r.name,
      subtitle: `Resep · ${r.category} · ${r.targetAgeGroup ?? "—"}`,
      to: ROUTES.recipeEdit,
      params: { id: r.id },
      icon: "book",
      group: "Resep",
    });
  }
  for (const i of l.ingredients ?? []) {
    out.push({
      id: `ing-${i.id}`,
      type: "ingredient",
      title: i.name,
      subtitle: `Bahan · ${i.category} · ${i.unit}`,
      to: ROUTES.ingredients,
      icon: "leaf",
      group: "Bahan",
    });
  }
  for (const s of l.suppliers ?? []) {
    out.push({
      id: `sup-${s.id}`,
      type: "supplier",
      title: s.name,
      subtitle: `Supplier · ${s.type}${s.isLocalUMKM ? " · UMKM lokal" : ""}`,
      to: ROUTES.suppliers,
      icon: "store",
      group: "Supplier",
    });
  }
  for (const s of l.schools ?? []) {
    out.push({
      id: `sch-${s.id}`,
      type: "school",
      title: s.name,
      subtitle: `Sekolah · ${s.level} · ${s.studentCount} siswa`,
      to: ROUTES.schools,
      icon: "school",
      group: "Sekolah",
    });
  }
  for (const s of l.staff ?? []) {
    out.push({
      id: `staff-${s.id}`,
      type: "staff",
      title: s.fullName,
      subtitle: `Staff · ${s.role}`,
      to: ROUTES.staff,
      icon: "users",
      group: "Staff",
    });
  }
  for (const b of newestFirst(l.batches ?? [], (b) => b.scheduledStartAt)) {
    out.push({
      id: `bat-${b.id}`,
      type: "batch",
      title: b.batchNumber,
      subtitle: `Batch · ${b.plannedPortions} porsi · ${b.status}`,
      to: ROUTES.productionDetail,
      params: { id: b.id },
      icon: "chef",
      group: "Batch Produksi",
    });
  }
  for (const d of newestFirst(l.distributions ?? [], (d) => d.scheduledDeparture)) {
    out.push({
      id: `dist-${d.id}`,
      type: "distribution",
      title: d.distributionNumber,
      subtitle: `Distribusi · ${d.portionsSent} porsi · ${d.status}`,
      to: ROUTES.distribution,
      icon: "truck",
      group: "Distribusi",
    });
  }
  for (const m of newestFirst(l.menus ?? [], (m) => m.date)) {
    out.push({
      id: `menu-${m.id}`,
      type: "menu",
      title: `Menu ${format(m.date, "EEE, d MMM", { locale: localeId })}`,
      subtitle: `${m.plannedPortions} porsi · ${m.status}`,
      to: ROUTES.menuPlanning,
      icon: "calendar",
      group: "Menu Harian",
    });
  }
  return out;
}

/** |q|/|t| when t contains q, 0.3 when q's characters occur in t in order, else 0. */
export function fuzzyMatch(query: string, text: string): number {
  const q = query.trim().toLowerCase();
  const t = text.toLowerCase();
  if (!q || !t) return 0;
  if (t.includes(q)) return q.length / t.length;
  let from = 0;
  for (const ch of q) {
    const at = t.indexOf(ch, from);
    if (at < 0) return 0;
    from = at + 1;
  }
  return 0.3;
}

export function scoreResult(query: string, r: Result): number {
  return fuzzyMatch(query, r.title) + (r.subtitle ? 0.4 * fuzzyMatch(query, r.subtitle) : 0);
}

/** The listed entries: the default fifteen for a blank query, else the best 40 by score. */
export function rankResults(query: string, entries: readonly Result[]): Result[] {
  if (!query.trim()) return entries.filter((e) => e.type === "navigation").slice(0, DEFAULT_COUNT);
  return entries
    .map((r, i) => ({ r, i, s: scoreResult(query, r) }))
    .filter((x) => x.s > 0)
    .sort((a, b) => b.s - a.s || a.i - b.i)
    .slice(0, MAX_RESULTS)
    .map((x) => x.r);
}

export interface ResultGroup {
  group: string;
  items: Result[];
}

/** Groups in first-occurrence order, each in ranked order. */
export function groupResults(ranked: readonly Result[]): ResultGroup[] {
  const groups = new Map<string, Result[]>();
  for (const r of ranked) {
    const list = groups.get(r.group);
    if (list) list.push(r);
    else groups.set(r.group, [r]);
  }
  return [...groups].map(([group, items]) => ({ group, items }));
}

/** The rows in display order, top to bottom across the groups. */
export const displayRows = (groups: readonly ResultGroup[]): Result[] => groups.flatMap((g) => g.items);

/** Arrow keys: one row, never past either end; nothing to move with no rows. */
export function moveHighlight(current: number, delta: 1 | -1, rows: number): number {
  if (rows === 0) return current;
  return Math.min(rows - 1, Math.max(0, current + delta));
}

/** When the list shrinks below the highlight, it returns to the first row. */
export const clampHighlight = (current: number, rows: number) => (current > rows - 1 ? 0 : current);

export const noResultText = (query: string) => `Tidak ada hasil untuk "${query}". Coba kata kunci lebih pendek.`;
