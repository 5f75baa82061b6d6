/**
 * Helpers of the demo data sets: relative dates around the moment of seeding, the demo staff
 * ids that several sets name, and the one-set-if-empty routine.
 */

/** Demo staff ids: "staff-" + the person's first name in lower case. */
export const DEMO_STAFF = {
  head: "staff-hendra",
  qcOfficer: "staff-rina",
  firstCook: "staff-budi",
  assistantCook: "staff-sari",
  logistics: "staff-agus",
  firstDriver: "staff-dedi",
  secondDriver: "staff-joko",
  cleaning: "staff-wati",
  nutritionist: "staff-maya",
  accountant: "staff-fajar",
  secondCook: "staff-ahmad",
  security: "staff-rudi",
} as const;

/** The demo unit's city and province, shared by its schools and suppliers. */
export const DEMO_CITY = "Kabupaten Aceh Selatan";
export const DEMO_PROVINCE = "Aceh";

/** The open incident's note, on the school under investigation and the watch-listed supplier. */
export const DEMO_INCIDENT_NOTE = "INC-001 — investigasi suhu drop di pengiriman 7 Mei";

/** now plus whole local calendar days, keeping the time of day. */
export function plusDays(now: Date, days: number): Date {
  const d = new Date(now.getTime());
  d.setDate(d.getDate() + days);
  return d;
}

/** Local midnight of today plus whole days. */
export function midnightPlusDays(now: Date, days: number): Date {
  const d = new Date(now.getTime());
  d.setHours(0, 0, 0, 0);
  d.setDate(d.getDate() + days);
  return d;
}

const HOUR_MS = 3_600_000;

/** The start of the current hour plus whole (or half) hours. */
export function hourPlus(now: Date, hours: number): Date {
  const start = new Date(now.getTime());
  start.setMinutes(0, 0, 0);
  return new Date(start.getTime() + hours * HOUR_MS);
}

export interface SeedSet<R> {
  /** The table's rows now; start-up passes the count it read for every table in one call. */
  count: () => number | Promise<number>;
  rows: (now: Date) => R[];
  write: (rows: R[]) => Promise<void>;
  message: (rows: R[]) => string;
}

/** Writes the set only into an empty table and logs its line. */
export async function seedIfEmpty<R>(set: SeedSet<R>): Promise<void> {
  if ((await set.count()) > 0) return;
  const rows = set.rows(new Date());
  await set.write(rows);
  console.info(set.message(rows));
}
