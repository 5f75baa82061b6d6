/** Whole minutes to the deadline, floored (negative once past); null without a deadline. */
export function holdingMinutesLeft(deadline: Date | null | undefined, now: Date = new Date()): number | null {
  if (!deadline) return null;
  return Math.floor((deadline.getTime() - now.getTime()) / 60_000);
}
