import type { PillTone } from "@/shared/ui/Pill";
import type { IncidentType, Severity } from "./types";

export const TYPE_LABEL: Record<IncidentType, string> = {
  KERACUNAN: "Keracunan",
  KONTAMINASI: "Kontaminasi",
  KELUHAN_RASA: "Keluhan Rasa",
  KELUHAN_BAU: "Keluhan Bau",
  KEMASAN_RUSAK: "Kemasan Rusak",
  KETERLAMBATAN: "Keterlambatan",
  LAINNYA: "Lainnya",
};

export const SEVERITY_TONE: Record<Severity, PillTone> = {
  LOW: "gray",
  MEDIUM: "amber",
  HIGH: "red",
  CRITICAL: "red",
};
