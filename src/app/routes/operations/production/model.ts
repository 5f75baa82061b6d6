import { holdingMinutesLeft, type ProductionBatch, type ProductionBatchWithRecipe } from "@/entities/production-batch";
import { COMPLIANCE } from "@/shared/constants";
import { formatNumber, formatRupiah } from "@/shared/lib/format";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";
import type { PillTone } from "@/shared/ui";

export interface BoardStats {
  total: number;
  active: number;
  portions: number;
  /** Mean cost per portion over the batches that have one; null when none has. */
  avgCost: number | null;
  completed: number;
}

const ACTIVE = new Set(["IN_PROGRESS", "HOLDING", "DISTRIBUTING"]);

export function deriveStats(rows: readonly ProductionBatchWithRecipe[]): BoardStats {
  let active = 0;
  let portions = 0;
  let completed = 0;
  let costSum = 0;
  let costCount = 0;
  for (const { batch } of rows) {
    if (ACTIVE.has(batch.status)) active++;
    if (batch.status === "COMPLETED") completed++;
    portions += batch.actualPortions ?? batch.plannedPortions;
    if (batch.costPerPortion !== null) {
      costSum += batch.costPerPortion;
      costCount++;
    }
  }
  return { total: rows.length, active, portions, avgCost: costCount ? costSum / costCount : null, completed };
}

export const portionsText = (n: number) => formatNumber(n);

/** "—" when no batch has a cost or the mean is 0. */
export function avgCostText(avg: number | null): string {
  return avg === null || avg === 0 ? "—" : formatRupiah(roundHalfUp(avg));
}

export function costPerPortionText(cost: number | null): string {
  return cost === null || cost === 0 ? "—" : formatRupiah(roundHalfUp(cost));
}

const startFormat = new Intl.DateTimeFormat("id-ID", { hour: "2-digit", minute: "2-digit", hour12: false });

/** "Mulai 09.00": the Indonesian locale writes a dot between hour and minute. */
export function startLabel(at: Date | null): string | null {
  return at ? `Mulai ${startFormat.format(at)}` : null;
}

/** The count shown and, when a real actual count differs from the plan, the plan under it. */
export function portionsCell(batch: Pick<ProductionBatch, "actualPortions" | "plannedPortions">): {
  main: number;
  target: string | null;
} {
  const { actualPortions: actual, plannedPortions: planned } = batch;
  return {
    main: actual ?? planned,
    target: actual !== null && actual !== 0 && actual !== planned ? `/${planned} target` : null,
  };
}

export function temperatureCell(t: number | null): { text: string; ok: boolean } | null {
  if (t === null) return null;
  return { text: `${toFixedHalfUp(t, 1)}°C`, ok: t >= COMPLIANCE.COOK_CORE_TEMP_MIN };
}

/** The holding pill: minutes to the deadline, or past it; null without a deadline. */
export function holdingPill(deadline: Date | null, now: Date): { text: string; tone: PillTone } | null {
  const m = holdingMinutesLeft(deadline, now);
  if (m === null) return null;
  const text = m >= 0 ? `${m}m` : `Lewat ${-m}m`;
  const tone: PillTone = m < 30 ? "red" : m < 60 ? "amber" : "green";
  return { text, tone };
}
