import type { PillTone } from "@/shared/ui/Pill";
import type { SampleStatus } from "./types";

export const STATUS_LABEL: Record<SampleStatus, string> = {
  STORED: "Tersimpan",
  TESTED: "Diuji",
  DISCARDED: "Dibuang",
  EXPIRED: "Expired",
};

export const STATUS_TONE: Record<SampleStatus, PillTone> = {
  STORED: "green",
  TESTED: "blue",
  DISCARDED: "gray",
  EXPIRED: "red",
};
