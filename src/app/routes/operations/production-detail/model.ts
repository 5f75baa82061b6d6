import { STATUS_LABEL, holdingMinutesLeft, type ProductionBatch } from "@/entities/production-batch";
import { COMPLIANCE } from "@/shared/constants";
import type { LabelInput } from "@/features/print-label";
import { formatDateLong, formatTime } from "@/shared/lib/format";

export type CountdownTone = "red" | "amber" | "plain";

/** The holding monitor: only while holding or out for delivery with a deadline. */
export function countdownState(
  batch: Pick<ProductionBatch, "status" | "holdingTimeDeadline">,
  now: Date,
): { minutes: number; tone: CountdownTone } | null {
  if (batch.status !== "HOLDING" && batch.status !== "DISTRIBUTING") return null;
  const minutes = holdingMinutesLeft(batch.holdingTimeDeadline, now);
  if (minutes === null) return null;
  return { minutes, tone: minutes < 0 ? "red" : minutes < 30 ? "amber" : "plain" };
}

export const dateTime = (at: Date) => `${formatDateLong(at)} · ${formatTime(at)}`;

export interface TimelineStep {
  label: string;
  at: Date | null;
  text: string;
  done: boolean;
  deadline: boolean;
}

/** Five stages; the deadline is a limit, never an event, so it is never marked done. */
export function timelineSteps(batch: ProductionBatch): TimelineStep[] {
  const steps: [string, Date | null][] = [
    ["Dijadwalkan", batch.scheduledStartAt],
    ["Mulai Masak", batch.actualStartAt],
    ["Selesai Masak (lulus QC suhu inti)", batch.actualCompletedAt],
    ["Holding Time Mulai", batch.holdingTimeStart],
    [`Holding Deadline (≤${COMPLIANCE.HOLDING_HOURS_MAX} jam)`, batch.holdingTimeDeadline],
  ];
  return steps.map(([label, at], i) => {
    const last = i === steps.length - 1;
    return {
      label,
      at,
      text: at ? dateTime(at) : "Belum dijadwalkan",
      done: !last && at !== null,
      deadline: last,
    };
  });
}

/** The hot-box label of a batch. */
export function batchLabel(batch: ProductionBatch, recipeName: string | undefined, now: Date): LabelInput {
  const temp = batch.finalTemperature;
  return {
    title: "BATCH PRODUKSI",
    subtitle: recipeName ?? batch.batchNumber,
    tag: "BATCH",
    primary: batch.batchNumber,
    rows: [
      { label: "Resep", value: recipeName ?? "—" },
      { label: "Porsi", value: String(batch.actualPortions ?? batch.plannedPortions) },
      {
        label: "Mulai",
        value: batch.actualStartAt ? `${formatDateLong(batch.actualStartAt)} ${formatTime(batch.actualStartAt)}` : "—",
      },
      { label: "Holding", value: batch.holdingTimeDeadline ? `s/d ${formatTime(batch.holdingTimeDeadline)}` : "—" },
      { label: "Suhu", value: temp === null || temp === 0 ? "—" : `${temp}°C` },
      { label: "Kepala", value: batch.cookLeadId ?? "—" },
      { label: "Status", value: STATUS_LABEL[batch.status] ?? batch.status },
    ],
    footer: `Cetak ${now.toLocaleString("id-ID")} · Tempel di hot box`,
    docTitle: `Label ${batch.batchNumber}`,
  };
}
