import type { SampleBank } from "../model/types";

const HOUR_MS = 3_600_000;

/**
 * A stored sample is kept long enough once it has been held `holdHours` (the compliance
 * screen allows a tenth of an hour of slack, the dashboard none), or while it has not expired.
 */
export function isSampleOnTime(
  sample: Pick<SampleBank, "storedAt" | "expiresAt">,
  now: Date,
  holdHours: number,
): boolean {
  return (
    (now.getTime() - sample.storedAt.getTime()) / HOUR_MS >= holdHours || sample.expiresAt.getTime() > now.getTime()
  );
}
