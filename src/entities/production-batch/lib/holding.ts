import { COMPLIANCE } from "@/shared/constants";
import type { ProductionBatch } from "../model/types";

/** Whole minutes to the deadline, floored (negative once past); null without a deadline. */
export function holdingMinutesLeft(deadline: Date | null | undefined, now: Date = new Date()): number | null {
  if (!deadline) return null;
  return Math.floor((deadline.getTime() - now.getTime()) / 60_000);
}

type HoldingFields = Pick<ProductionBatch, "status" | "holdingTimeDeadline" | "holdingTimeStart" | "actualCompletedAt">;

/** A batch still held or on the road after its deadline. */
export function isHoldingOverdue(batch: HoldingFields, now: Date): boolean {
  return (
    (batch.status === "HOLDING" || batch.status === "DISTRIBUTING") &&
    batch.holdingTimeDeadline !== null &&
    now.getTime() > batch.holdingTimeDeadline.getTime()
  );
}

/**
 * The holding-time rule of the compliance checks: a batch without a deadline never violates;
 * a completed one violates when it was held longer than the maximum, a held or travelling one
 * once its deadline has passed.
 */
export function isHoldingViolation(batch: HoldingFields, now: Date): boolean {
  if (!batch.holdingTimeDeadline) return false;
  if (batch.status === "COMPLETED") {
    if (!batch.actualCompletedAt || !batch.holdingTimeStart) return false;
    return (
      batch.actualCompletedAt.getTime() - batch.holdingTimeStart.getTime() > COMPLIANCE.HOLDING_HOURS_MAX * 3_600_000
    );
  }
  return isHoldingOverdue(batch, now);
}
