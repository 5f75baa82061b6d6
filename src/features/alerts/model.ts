import type { Distribution } from "@/entities/distribution";
import type { Incident } from "@/entities/incident";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { ProductionBatch } from "@/entities/production-batch";
import { holdingMinutesLeft } from "@/entities/production-batch";
import { COMPLIANCE } from "@/shared/constants";

/** Urgent alerts for the top bar's bell. */
export interface NotifCount {
  critical: number;
  high: number;
  actionable: number;
}

export interface BellRecords {
  batches: readonly ProductionBatch[];
  distributions: readonly Distribution[];
  incidents: readonly Incident[];
  stocks: readonly StockWithRefs[];
}

const HOUR_MS = 3_600_000;

/** Local midnight of the day that holds `now`. */
export function startOfLocalDay(now: Date): Date {
  return new Date(now.getFullYear(), now.getMonth(), now.getDate());
}

export const HOLDING_STATUSES = new Set(["HOLDING", "DISTRIBUTING"]);
export const OPEN_STOCK_STATUSES = new Set(["AVAILABLE", "IN_USE"]);
export const CLOSED_INCIDENT_STATUSES = new Set(["CLOSED", "RESOLVED"]);
export const ARRIVED_STATUSES = new Set(["DELIVERED", "CONFIRMED"]);

const isNumber = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v);

/** A delivery of today or later that arrived colder than the hot-box minimum. */
export function isColdArrival(d: Distribution, today: Date): boolean {
  return (
    d.scheduledArrival.getTime() >= today.getTime() &&
    ARRIVED_STATUSES.has(d.status) &&
    isNumber(d.temperatureAtArrival) &&
    d.temperatureAtArrival < COMPLIANCE.HOT_BOX_TEMP_MIN
  );
}

/**
 * The bell's count. It ignores the notification rules and counts a few edges differently from
 * the centre: whole minutes rounded down for holding, lots of a zero minimum, every expired lot.
 */
export function bellCount(records: BellRecords, now: Date): NotifCount {
  let critical = 0;
  let high = 0;
  const today = startOfLocalDay(now);

  for (const b of records.batches) {
    if (!HOLDING_STATUSES.has(b.status) || !b.holdingTimeDeadline) continue;
    const m = holdingMinutesLeft(b.holdingTimeDeadline, now);
    if (m === null) continue;
    if (m < 15) critical++;
    else if (m <= 29) high++;
  }

  for (const i of records.incidents) {
    if (CLOSED_INCIDENT_STATUSES.has(i.status)) continue;
    if (i.severity === "CRITICAL") critical++;
    else if (i.severity === "HIGH") high++;
  }

  for (const d of records.distributions) {
    if (isColdArrival(d, today)) critical++;
  }

  for (const { stock, ingredient } of records.stocks) {
    if (!OPEN_STOCK_STATUSES.has(stock.status)) continue;
    const min = ingredient?.minStockLevel;
    if (isNumber(min) && stock.remainingQuantity <= min) high++;
    const left = stock.expiryAt.getTime() - now.getTime();
    if (left < 0) critical++;
    else if (left <= 48 * HOUR_MS) high++;
  }

  return { critical, high, actionable: critical + high };
}
