import { formatNumber } from "@/shared/lib/format";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";
import { safeFileNamePart } from "@/shared/lib/download";
import type { Sppg } from "@/entities/sppg";

/** Shown for any missing value. */
export const DASH = "—";

export const MONTH_NAMES = [
  "Januari",
  "Februari",
  "Maret",
  "April",
  "Mei",
  "Juni",
  "Juli",
  "Agustus",
  "September",
  "Oktober",
  "November",
  "Desember",
] as const;

/** The web view's id-ID short names ("Agu", where date-fns writes "Agt"). */
export const MONTH_SHORT = [
  "Jan",
  "Feb",
  "Mar",
  "Apr",
  "Mei",
  "Jun",
  "Jul",
  "Agu",
  "Sep",
  "Okt",
  "Nov",
  "Des",
] as const;
export const WEEKDAY_SHORT = ["Min", "Sen", "Sel", "Rab", "Kam", "Jum", "Sab"] as const;

export function pad2(n: number): string {
  return String(n).padStart(2, "0");
}

/** "Rp 1.250.000"; callers round first. */
export function fmtRupiah(n: number): string {
  return `Rp ${formatNumber(n)}`;
}

/** Money rounded to whole rupiah, half up. */
export function fmtMoney(n: number): string {
  return fmtRupiah(roundHalfUp(n));
}

/** "7 Mei 2026" */
export function fmtDateLong(d: Date): string {
  return `${d.getDate()} ${MONTH_NAMES[d.getMonth()]} ${d.getFullYear()}`;
}

/** "07/05/2026" */
export function fmtDateShort(d: Date): string {
  return `${pad2(d.getDate())}/${pad2(d.getMonth() + 1)}/${d.getFullYear()}`;
}

/** "14.30", the id-ID time form. */
export function fmtTime(d: Date): string {
  return `${pad2(d.getHours())}.${pad2(d.getMinutes())}`;
}

/** "20260507" from the local calendar date. */
export function fileDateStamp(d: Date): string {
  return `${d.getFullYear()}${pad2(d.getMonth() + 1)}${pad2(d.getDate())}`;
}

/** "04 Mei" */
export function fmtDayMonth(d: Date): string {
  return `${pad2(d.getDate())} ${MONTH_SHORT[d.getMonth()]}`;
}

/** "Sen, 04 Mei" */
export function fmtWeekdayDayMonth(d: Date): string {
  return `${WEEKDAY_SHORT[d.getDay()]}, ${fmtDayMonth(d)}`;
}

/** "07 Mei 2026" */
export function fmtDayMonthYear(d: Date): string {
  return `${fmtDayMonth(d)} ${d.getFullYear()}`;
}

/** "82.5%": one decimal with a decimal point. */
export function fmtPct(value: number): string {
  return `${toFixedHalfUp(value, 1)}%`;
}

/** part / whole as a percentage text; a whole of 0 gives "0.0%" rather than NaN or Infinity. */
export function fmtShare(part: number, whole: number): string {
  return fmtPct(whole === 0 ? 0 : (part * 100) / whole);
}

/** "78.5°C" */
export function fmtTemp(value: number): string {
  return `${toFixedHalfUp(value, 1)}°C`;
}

/** The unit's code in file names: "SPPG" without a profile, unsafe characters as "_". */
export function fileCode(profile: Sppg | null | undefined): string {
  return safeFileNamePart(profile?.code || "SPPG");
}

/** Local calendar day key, for counting distinct days. */
export function localDayKey(d: Date): string {
  return fileDateStamp(d);
}

/** Within [start, end], both inclusive; an absent date is never inside. */
export function inPeriod(d: Date | null | undefined, start: Date, end: Date): boolean {
  if (!d) return false;
  const t = d.getTime();
  return t >= start.getTime() && t <= end.getTime();
}
