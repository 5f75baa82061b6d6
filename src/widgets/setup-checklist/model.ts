import { ROUTES } from "@/shared/constants";

export type StepKey = "profile" | "schools" | "suppliers" | "staff" | "ingredients" | "recipes";

export interface ChecklistStep {
  key: StepKey;
  label: string;
  hint: string;
  to: string;
  linkLabel: string;
}

export const STEPS: readonly ChecklistStep[] = [
  {
    key: "profile",
    label: "Setup Profil SPPG",
    hint: "Nama, kode BGN, alamat, kepala SPPG",
    to: ROUTES.settings,
    linkLabel: "Buka Pengaturan",
  },
  {
    key: "schools",
    label: "Tambah minimal 1 Sekolah",
    hint: "Sekolah penerima distribusi SORVEL",
    to: ROUTES.schools,
    linkLabel: "Buka Sekolah",
  },
  {
    key: "suppliers",
    label: "Tambah minimal 1 Supplier",
    hint: "Mitra pengadaan UMKM lokal (target ≥75%)",
    to: ROUTES.suppliers,
    linkLabel: "Buka Supplier",
  },
  {
    key: "staff",
    label: "Tambah minimal 1 Staff",
    hint: "Tim dapur — koki, sopir, QC officer",
    to: ROUTES.staff,
    linkLabel: "Buka Tim",
  },
  {
    key: "ingredients",
    label: "Tambah minimal 1 Bahan TKPI",
    hint: "Master katalog bahan baku dengan nilai gizi",
    to: ROUTES.ingredients,
    linkLabel: "Buka Katalog",
  },
  {
    key: "recipes",
    label: "Tambah minimal 1 Resep",
    hint: "Resep yang akan dipakai di menu mingguan",
    to: ROUTES.recipes,
    linkLabel: "Buka Resep",
  },
];

/** What the checklist knows of the unit: the profile's code (null without one) and list sizes. */
export interface SetupFacts {
  profileCode: string | null;
  schools: number;
  suppliers: number;
  staff: number;
  ingredients: number;
  /** Active recipes. */
  recipes: number;
}

export function doneSteps(f: SetupFacts): Record<StepKey, boolean> {
  return {
    profile: f.profileCode !== null,
    schools: f.schools > 0,
    suppliers: f.suppliers > 0,
    staff: f.staff > 0,
    ingredients: f.ingredients > 0,
    recipes: f.recipes > 0,
  };
}

export type ChecklistDecision =
  /** The demo profile: neither drawn nor stored. */
  | "demo"
  /** Every step done: store the mark, draw nothing. */
  | "complete"
  | "dismissed"
  | "show";

export function decideChecklist(f: SetupFacts, demoCode: string, dismissed: boolean): ChecklistDecision {
  if (f.profileCode === demoCode) return "demo";
  if (Object.values(doneSteps(f)).every(Boolean)) return "complete";
  return dismissed ? "dismissed" : "show";
}

/** The bar's width: the done share of six in whole per cent. */
export const progressOf = (done: number) => Math.round((done / STEPS.length) * 100);
