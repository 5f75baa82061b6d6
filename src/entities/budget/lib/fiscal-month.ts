import { format } from "date-fns";
import { id as localeId } from "date-fns/locale";

const pad2 = (n: number) => String(n).padStart(2, "0");

/** The local year and month as "YYYY-MM". */
export function toFiscalMonth(date: Date): string {
  return `${date.getFullYear()}-${pad2(date.getMonth() + 1)}`;
}

/**
 * "2026-05" → "Mei 2026". Text without a usable year and month comes back unchanged; a month
 * past 12 rolls into the next year as the calendar does.
 */
export function fiscalMonthLabel(fiscalMonth: string): string {
  const [yearText, monthText] = fiscalMonth.split("-");
  const year = Number(yearText);
  const month = Number(monthText);
  if (!yearText || !monthText || !Number.isFinite(year) || !Number.isFinite(month) || !year || !month) {
    return fiscalMonth;
  }
  return format(new Date(year, month - 1, 1), "MMMM yyyy", { locale: localeId });
}
