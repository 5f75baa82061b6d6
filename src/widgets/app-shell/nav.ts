import type { LucideIcon } from "lucide-react";
import { ROUTES, type RoutePath } from "@/shared/constants";
import {
  BookOpen,
  CalendarDays,
  ChefHat,
  ClipboardList,
  Coins,
  FileText,
  FlaskConical,
  History,
  House,
  Image,
  Leaf,
  Package,
  School,
  ShieldCheck,
  ShoppingCart,
  Sparkles,
  TrendingUp,
  Truck,
  Users,
} from "lucide-react";

export interface NavItem {
  id: string;
  label: string;
  to: RoutePath;
  icon: LucideIcon;
}
export interface NavGroup {
  group: string;
  items: NavItem[];
}

export const NAV: NavGroup[] = [
  {
    group: "Operasional",
    items: [
      { id: "dashboard", label: "Dasbor", to: ROUTES.dashboard, icon: House },
      { id: "menu", label: "Perencanaan Menu", to: ROUTES.menuPlanning, icon: CalendarDays },
      { id: "recipes", label: "Resep", to: ROUTES.recipes, icon: BookOpen },
      { id: "ingredients", label: "Katalog Bahan", to: ROUTES.ingredients, icon: Leaf },
      { id: "inventory", label: "Stok Bahan", to: ROUTES.inventory, icon: Package },
      { id: "shopping", label: "Daftar Belanja", to: ROUTES.shoppingList, icon: ShoppingCart },
      { id: "production", label: "Produksi", to: ROUTES.production, icon: ChefHat },
      { id: "distribution", label: "Distribusi", to: ROUTES.distribution, icon: Truck },
    ],
  },
  {
    group: "Compliance",
    items: [
      { id: "sample", label: "Bank Sampel", to: ROUTES.sampleBank, icon: FlaskConical },
      { id: "qc", label: "QC & Higiene", to: ROUTES.qcDaily, icon: ShieldCheck },
      { id: "trace", label: "Telusur Insiden", to: ROUTES.traceability, icon: History },
      { id: "photos", label: "Galeri Foto Bukti", to: ROUTES.photos, icon: Image },
      { id: "audit", label: "Audit Log", to: ROUTES.audit, icon: ClipboardList },
    ],
  },
  {
    group: "Mitra",
    items: [
      { id: "schools", label: "Sekolah", to: ROUTES.schools, icon: School },
      { id: "suppliers", label: "Supplier & UMKM", to: ROUTES.suppliers, icon: Leaf },
      { id: "staff", label: "Tim & Shift", to: ROUTES.staff, icon: Users },
    ],
  },
  {
    group: "Insight",
    items: [
      { id: "nutrition", label: "Lab Gizi", to: ROUTES.nutritionLab, icon: Sparkles },
      { id: "insights", label: "Tren Operasional", to: ROUTES.insights, icon: TrendingUp },
      { id: "finance", label: "Keuangan", to: ROUTES.finance, icon: Coins },
      { id: "budget", label: "Anggaran", to: ROUTES.budget, icon: Coins },
      { id: "reports", label: "Laporan BGN", to: ROUTES.reports, icon: FileText },
    ],
  },
];

/** "/" is current only on "/"; any other item also on its sub-paths. */
export function isNavItemActive(to: string, pathname: string): boolean {
  if (to === "/") return pathname === "/";
  return pathname === to || pathname.startsWith(`${to}/`);
}
