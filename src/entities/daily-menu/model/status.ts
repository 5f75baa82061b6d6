import type { PillTone } from "@/shared/ui/Pill";
import type { MenuStatus } from "./types";

export const STATUS_LABEL: Record<MenuStatus, string> = {
  DRAFT: "Draft",
  APPROVED: "Disetujui",
  IN_PRODUCTION: "Diproduksi",
  COMPLETED: "Selesai",
  DISTRIBUTED: "Didistribusi",
  CANCELLED: "Batal",
};

export const STATUS_TONE: Record<MenuStatus, PillTone> = {
  DRAFT: "gray",
  APPROVED: "blue",
  IN_PRODUCTION: "amber",
  COMPLETED: "green",
  DISTRIBUTED: "green",
  CANCELLED: "red",
};
