/** Whole hours to the expiry, floored (negative once past). */
export function hoursUntilExpiry(expiry: Date, now: Date = new Date()): number {
  return Math.floor((expiry.getTime() - now.getTime()) / 3_600_000);
}
