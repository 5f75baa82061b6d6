import { Link } from "@tanstack/react-router";
import { ChefHat, ClipboardCheck, FileText, FlaskConical, PackagePlus, Truck, type LucideIcon } from "lucide-react";
import { ROUTES } from "@/shared/constants";
import { Card, CardHeading } from "@/shared/ui/Card";

export const ACTIONS: { label: string; to: string; icon: LucideIcon }[] = [
  { label: "Stok Masuk", to: ROUTES.inventory, icon: PackagePlus },
  { label: "Mulai Batch", to: ROUTES.production, icon: ChefHat },
  { label: "Distribusi", to: ROUTES.distribution, icon: Truck },
  { label: "Sample Bank", to: ROUTES.sampleBank, icon: FlaskConical },
  { label: "QC Harian", to: ROUTES.qcDaily, icon: ClipboardCheck },
  { label: "Laporan BGN", to: ROUTES.reports, icon: FileText },
];

export function QuickActions() {
  return (
    <Card className="dash-actions">
      <CardHeading title="Aksi Cepat" />
      <div className="dash-actions__grid">
        {ACTIONS.map(({ label, to, icon: Icon }) => (
          <Link key={label} to={to} className="dash-actions__item">
            <span className="dash-actions__icon" aria-hidden="true">
              <Icon size={18} />
            </span>
            <span className="dash-actions__label">{label}</span>
          </Link>
        ))}
      </div>
    </Card>
  );
}
