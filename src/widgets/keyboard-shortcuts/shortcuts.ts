import { ROUTES } from "@/shared/constants";

/** The g-shortcuts in the help dialog's order. */
export const NAV_SHORTCUTS: ReadonlyArray<{ keys: string; to: string; label: string }> = [
  { keys: "g d", to: ROUTES.dashboard, label: "Buka Dashboard" },
  { keys: "g m", to: ROUTES.menuPlanning, label: "Perencanaan Menu" },
  { keys: "g r", to: ROUTES.recipes, label: "Bank Resep" },
  { keys: "g i", to: ROUTES.inventory, label: "Stok Bahan" },
  { keys: "g p", to: ROUTES.production, label: "Produksi" },
  { keys: "g k", to: ROUTES.distribution, label: "Distribusi" },
  { keys: "g s", to: ROUTES.schools, label: "Sekolah Mitra" },
  { keys: "g u", to: ROUTES.suppliers, label: "Supplier" },
  { keys: "g t", to: ROUTES.tools, label: "Alat Cepat" },
  { keys: "g l", to: ROUTES.reports, label: "Laporan BGN" },
  { keys: "g n", to: ROUTES.notifications, label: "Notifikasi" },
  { keys: "g a", to: ROUTES.audit, label: "Audit Log" },
  { keys: "g e", to: ROUTES.settings, label: "Pengaturan" },
];
