/** Sources of time and randomness, replaceable in tests. */
export interface IdSources {
  now?: () => Date;
  random?: () => number;
}

const pad2 = (n: number) => String(n).padStart(2, "0");

/** Local calendar date as YYYYMMDD. */
export function ymd(date: Date): string {
  return `${date.getFullYear()}${pad2(date.getMonth() + 1)}${pad2(date.getDate())}`;
}

/** Local time as HHMMSS (24-hour). */
export function hms(date: Date): string {
  return `${pad2(date.getHours())}${pad2(date.getMinutes())}${pad2(date.getSeconds())}`;
}

/** PREFIX-YYYYMMDD-HHMMSS-XXXX with four upper-case hex digits of floor(random × 65535). */
export function generateEntityId(prefix: string, sources: IdSources = {}): string {
  const now = (sources.now ?? (() => new Date()))();
  const random = (sources.random ?? Math.random)();
  const hex = Math.floor(random * 65535)
    .toString(16)
    .toUpperCase()
    .padStart(4, "0");
  return `${prefix}-${ymd(now)}-${hms(now)}-${hex}`;
}

/** The current time in milliseconds, base 36, upper case. */
export function ms36(sources: IdSources = {}): string {
  const now = (sources.now ?? (() => new Date()))();
  return now.getTime().toString(36).toUpperCase();
}

/** Up to k base-36 digits of a random number, upper case. */
export function rand36(k: number, sources: IdSources = {}): string {
  const random = (sources.random ?? Math.random)();
  return random
    .toString(36)
    .slice(2, 2 + k)
    .toUpperCase();
}

/** "<PREFIX>-<ms36>-<rand36(k)>": audit rows (4), photos (4), CSV imports (3). */
export function timeRandomId(prefix: string, k: number, sources: IdSources = {}): string {
  return `${prefix}-${ms36(sources)}-${rand36(k, sources)}`;
}

export const auditLogId = (s?: IdSources) => timeRandomId("AUDIT", 4, s);
export const photoId = (s?: IdSources) => timeRandomId("IMG", 4, s);
/** CSV-imported rows: "S" (schools and stock lots), "SUP", "ING", "R". */
export const importedId = (prefix: "S" | "SUP" | "ING" | "R", s?: IdSources) => timeRandomId(prefix, 3, s);
/** Ingredients made on their form share the import pattern. */
export const ingredientId = (s?: IdSources) => timeRandomId("ING", 3, s);
/** Recipes made in the editor: "R-" + ms36 only. */
export const editorRecipeId = (s?: IdSources) => `R-${ms36(s)}`;
/** Recipe items, rewritten at every save; n counts from 1 in item order. */
export const recipeItemId = (recipeId: string, n: number) => `RI-${recipeId}-${n}`;
export const copiedMenuId = (date: Date, recipeId: string, s?: IdSources) =>
  `MENU-${ymd(date)}-${recipeId}-${rand36(4, s)}`;
export const attendanceId = (date: Date, staffId: string) => `ATT-${ymd(date)}-${staffId}`;
/** fiscalMonth is "YYYY-MM". */
export const budgetId = (fiscalMonth: string, category: string) => `BGT-${fiscalMonth}-${category}`;
/** Lot usages end in the time in milliseconds, base 36, lower case. */
export const lotUsageId = (batchId: string, ingredientId: string, s?: IdSources) =>
  `USE-${batchId}-${ingredientId}-${ms36(s).toLowerCase()}`;
