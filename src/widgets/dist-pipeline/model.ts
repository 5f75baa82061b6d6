import type { DistStatus, Distribution } from "@/entities/distribution";

export type PipelineDot = "gray" | "blue" | "amber" | "green";

export interface ColumnDef {
  key: string;
  label: string;
  dot: PipelineDot;
  statuses: readonly DistStatus[];
}

/** The four columns; ISSUE and CANCELLED belong to none. */
export const COLUMN_DEFS: readonly ColumnDef[] = [
  { key: "planned", label: "Direncanakan", dot: "gray", statuses: ["PLANNED", "PREPARING"] },
  { key: "transit", label: "Dalam Perjalanan", dot: "blue", statuses: ["IN_TRANSIT"] },
  { key: "delivered", label: "Sampai", dot: "amber", statuses: ["DELIVERED"] },
  { key: "confirmed", label: "Dikonfirmasi", dot: "green", statuses: ["CONFIRMED"] },
];

export const DAY_NAMES = ["Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu"] as const;

/** The rows arriving on the local calendar day of `today`, in list order. */
export function arrivingOn<T extends { distribution: Pick<Distribution, "scheduledArrival"> }>(
  rows: readonly T[],
  today: Date,
): T[] {
  const start = new Date(today.getFullYear(), today.getMonth(), today.getDate());
  const end = new Date(today.getFullYear(), today.getMonth(), today.getDate() + 1);
  return rows.filter(({ distribution: d }) => {
    const at = d.scheduledArrival?.getTime();
    return at !== undefined && at >= start.getTime() && at < end.getTime();
  });
}

/** Today's rows grouped into the columns, each keeping list order. */
export function pipelineColumns<T extends { distribution: Pick<Distribution, "status"> }>(
  rows: readonly T[],
): { def: ColumnDef; items: T[] }[] {
  return COLUMN_DEFS.map((def) => ({
    def,
    items: rows.filter((r) => def.statuses.includes(r.distribution.status)),
  }));
}
