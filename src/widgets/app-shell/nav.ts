import type { LucideIcon } from "lucide-react";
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
  to: string;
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
      { id: "dashboard", label: "Dasbor", to: "/", icon: House },
      { id: "menu", label: "Perencanaan Menu", to: "/operations/menu-planning", icon: CalendarDays },
      { id: "recipes", label: "Resep", to: "/operations/recipes", icon: BookOpen },
      { id: "ingredients", label: "Katalog Bahan", to: "/ingredients", icon: Leaf },
      { id: "inventory", label: "Stok Bahan", to: "/inventory", icon: Package },
      { id: "shopping", label: "Daftar Belanja", to: "/shopping-list", icon: ShoppingCart },
      { id: "production", label: "Produksi", to: "/operations/production", icon: ChefHat },
      { id: "distribution", label: "Distribusi", to: "/operations/distribution", icon: Truck },
    ],
  },
  {
    group: "Compliance",
    items: [
      { id: "sample", label: "Bank Sampel", to: "/qc/sample-bank", icon: FlaskConical },
      { id: "qc", label: "QC & Higiene", to: "/qc/daily", icon: ShieldCheck },
      { id: "trace", label: "Telusur Insiden", to: "/qc/traceability", icon: History },
      { id: "photos", label: "Galeri Foto Bukti", to: "/photos", icon: Image },
      { id: "audit", label: "Audit Log", to: "/audit", icon: ClipboardList },
    ],
  },
  {
    group: "Mitra",
    items: [
      { id: "schools", label: "Sekolah", to: "/partners/schools", icon: School },
      { id: "suppliers", label: "Supplier & UMKM", to: "/partners/suppliers", icon: Leaf },
      { id: "staff", label: "Tim & Shift", to: "/partners/staff", icon: Users },
    ],
  },
  {
    group: "Insight",
    items: [
      { id: "nutrition", label: "Lab Gizi", to: "/nutrition/lab", icon: Sparkles },
      { id: "insights", label: "Tren Operasional", to: "/insights", icon: TrendingUp },
      { id: "finance", label: "Keuangan", to: "/finance", icon: Coins },
      { id: "budget", label: "Anggaran", to: "/finance/budget", icon: Coins },
      { id: "reports", label: "Laporan BGN", to: "/reports", icon: FileText },
    ],
  },
];

/** "/" is current only on "/"; any other item also on its sub-paths. */
export function isNavItemActive(to: string, pathname: string): boolean {
  if (to === "/") return pathname === "/";
  return pathname === to || pathname.startsWith(`${to}/`);
}
