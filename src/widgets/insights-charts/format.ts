import { roundHalfUp } from "@/shared/lib/round";

export interface ChartPoint {
  x: string;
  y: number;
}

function scaled(n: number, unit: number, suffix: string): string {
  const text = (Math.round((n / unit) * 10) / 10).toFixed(1);
  return `Rp ${text.endsWith(".0") ? text.slice(0, -2) : text.replace(".", ",")}${suffix}`;
}

/** A short rupiah text for chart labels: "Rp 1,5jt", "Rp 12rb", "Rp 2M". */
export function formatRupiahShort(n: number): string {
  if (n === 0) return "Rp 0";
  const abs = Math.abs(n);
  if (abs >= 1_000_000_000) return scaled(n, 1_000_000_000, "M");
  if (abs >= 1_000_000) return scaled(n, 1_000_000, "jt");
  if (abs >= 1_000) return `Rp ${roundHalfUp(n / 1_000)}rb`;
  return `Rp ${roundHalfUp(n)}`;
}

/** The default value text of both charts: the value rounded to a whole number. */
export const wholeNumber = (v: number) => String(roundHalfUp(v));
