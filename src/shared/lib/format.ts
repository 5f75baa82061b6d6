import { format, formatDistance, isValid } from "date-fns";
import { id as localeId } from "date-fns/locale";

const MISSING = "—";

export type DateInput = Date | number;

function toDate(value: DateInput): Date | null {
  const d = value instanceof Date ? value : new Date(value);
  return isValid(d) ? d : null;
}

/** Indonesian grouping: points between thousands, comma before up to 3 decimals. */
export function formatNumber(value: number): string {
  if (typeof value !== "number" || !Number.isFinite(value)) return MISSING;
  const negative = value < 0;
  // Half away from zero, via the shortest decimal text (1.0005 → 1,001).
  const abs = Math.abs(value);
  const scaled = Number(`${abs}e3`);
  const rounded = Number.isFinite(scaled) && scaled < 2 ** 53 ? Math.floor(scaled + 0.5) / 1000 : abs;
  const [intPart, frac = ""] = rounded.toFixed(3).split(".");
  const grouped = intPart.replace(/\B(?=(\d{3})+(?!\d))/g, ".");
  const decimals = frac.replace(/0+$/, "");
  const text = decimals ? `${grouped},${decimals}` : grouped;
  return negative && text !== "0" ? `-${text}` : text;
}

export function formatRupiah(value: number): string {
  const n = formatNumber(value);
  return n === MISSING ? MISSING : `Rp ${n}`;
}

export function formatDateLong(value: DateInput): string {
  const d = toDate(value);
  return d ? format(d, "d MMMM yyyy", { locale: localeId }) : MISSING;
}

export function formatDateShort(value: DateInput): string {
  const d = toDate(value);
  return d ? format(d, "dd/MM/yyyy") : MISSING;
}

export function formatTime(value: DateInput): string {
  const d = toDate(value);
  return d ? format(d, "HH:mm") : MISSING;
}

/** "5 menit yang lalu", "dalam waktu 2 hari", measured from now. */
export function formatRelativeTime(value: DateInput): string {
  const d = toDate(value);
  return d ? formatDistance(d, Date.now(), { addSuffix: true, locale: localeId }) : MISSING;
}
