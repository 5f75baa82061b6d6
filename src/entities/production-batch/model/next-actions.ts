import type { BatchStatus } from "./types";

export interface BatchAction {
  /** The button's text. */
  label: string;
  to: BatchStatus;
}

const NEXT: Record<BatchStatus, BatchAction | null> = {
  SCHEDULED: { label: "Mulai", to: "IN_PROGRESS" },
  IN_PROGRESS: { label: "Selesai Masak", to: "HOLDING" },
  HOLDING: { label: "Distribusi", to: "DISTRIBUTING" },
  DISTRIBUTING: { label: "Selesai", to: "COMPLETED" },
  COMPLETED: null,
  EXPIRED: null,
  DISCARDED: null,
};

/** The one forward step a batch may take from its status: never back, never skipping. */
export function getNextActions(status: BatchStatus): BatchAction[] {
  const next = NEXT[status];
  return next ? [next] : [];
}
