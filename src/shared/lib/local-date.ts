const pad2 = (n: number) => String(n).padStart(2, "0");

/** The local calendar day of an instant as YYYY-MM-DD (never through UTC). */
export function localDayKey(date: Date): string {
  return `${date.getFullYear()}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
}

/** Local midnight of a YYYY-MM-DD date (a date input's value). */
export function fromLocalDayKey(text: string): Date {
  const [y, m, d] = text.split("-").map(Number);
  return new Date(y, m - 1, d);
}

/** The local date-time of an instant to the minute, "YYYY-MM-DDTHH:mm" (a datetime-local value). */
export function localDateTimeKey(date: Date): string {
  return `${localDayKey(date)}T${pad2(date.getHours())}:${pad2(date.getMinutes())}`;
}

/** The instant of a local "YYYY-MM-DDTHH:mm" value; NaN date when unreadable. */
export function fromLocalDateTimeKey(text: string): Date {
  const match = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})$/.exec(text);
  if (!match) return new Date(NaN);
  const [, y, mo, d, h, mi] = match.map(Number);
  return new Date(y, mo - 1, d, h, mi);
}

/** Local midnight of the calendar day `days` after the date's own day (calendar days, not 24 h). */
export function addLocalDays(date: Date, days: number): Date {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate() + days);
}

/** Local midnight of the date's own calendar day. */
export function startOfLocalDay(date: Date): Date {
  return addLocalDays(date, 0);
}

/**
 * Local midnight of the Monday that begins the date's week; a Sunday belongs to the week
 * that began six days earlier.
 */
export function weekStartOf(date: Date): Date {
  return addLocalDays(date, -((date.getDay() + 6) % 7));
}
