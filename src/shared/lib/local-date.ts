const pad2 = (n: number) => String(n).padStart(2, "0");

/** The local calendar day of an instant as YYYY-MM-DD (never through UTC). */
export function localDayKey(date: Date): string {
  return `${date.getFullYear()}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
}
