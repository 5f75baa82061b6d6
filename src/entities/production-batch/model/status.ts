import type { PillTone } from "@/shared/ui/Pill";
import type { BatchStatus } from "./types";

export const STATUS_LABEL: Record<BatchStatus, string> = {
  SCHEDULED: "Terjadwal",
  IN_PROGRESS: "Sedang Masak",
  HOLDING: "Holding",
  DISTRIBUTING: "Distribusi",
  COMPLETED: "Selesai",
  EXPIRED: "Expired",
  DISCARDED: "Dibuang",
};

export const STATUS_TONE: Record<BatchStatus, PillTone> = {
  SCHEDULED: "gray",
  IN_PROGRESS: "amber",
  HOLDING: "amber",
  DISTRIBUTING: "blue",
  COMPLETED: "green",
  EXPIRED: "red",
  DISCARDED: "red",
};
