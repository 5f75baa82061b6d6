import {
  MENU_STATUSES,
  type DailyMenu,
  type DailyMenuWithRecipe,
  type MenuStatus,
  type NewDailyMenu,
} from "@/entities/daily-menu";
import type { Recipe } from "@/entities/recipe";
import { generateEntityId, type IdSources } from "@/shared/lib/ids";
import { numberOf, onStepGrid, optionalNumberOf, optionalTextOf, z } from "@/shared/lib/form-schema";
import { fromLocalDayKey, localDayKey } from "@/shared/lib/local-date";

export const MENU_FORM_ID = "menu-form";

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
