const DAY_MS = 86_400_000;

/** Whole days left, floored: negative once the expiry instant has passed. */
export function daysUntilExpiry(expiry: Date, now: Date = new Date()): number {
  return Math.floor((expiry.getTime() - now.getTime()) / DAY_MS);
}

export type ExpiryTone = "red" | "amber" | "green";

export function expiryTone(expiry: Date, now: Date = new Date()): ExpiryTone {
  const days = daysUntilExpiry(expiry, now);
  if (days < 0) return "red";
  return days <= 2 ? "amber" : "green";
}
