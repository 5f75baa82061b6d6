import type { PillTone } from "@/shared/ui/Pill";
import type { DistStatus } from "./types";

export const STATUS_LABEL: Record<DistStatus, string> = {
  PLANNED: "Direncanakan",
  PREPARING: "Persiapan",
  IN_TRANSIT: "Dalam Perjalanan",
  DELIVERED: "Sampai",
  CONFIRMED: "Dikonfirmasi",
  ISSUE: "Masalah",
  CANCELLED: "Batal",
};

export const STATUS_TONE: Record<DistStatus, PillTone> = {
  PLANNED: "gray",
  PREPARING: "amber",
  IN_TRANSIT: "blue",
  DELIVERED: "green",
  CONFIRMED: "green",
  ISSUE: "red",
  CANCELLED: "red",
};
