import type { ReactNode } from "react";
import { Check, CreditCard, Database, GraduationCap, Landmark, ShoppingBag, Thermometer } from "lucide-react";
import { cn } from "@/shared/lib/cn";
import { Card, Pill } from "@/shared/ui";

export type IntegrationStatus = "connected" | "partial" | "disconnected";

export interface Integration {
  name: string;
  desc: string;
  status: IntegrationStatus;
  last: string;
  icon: ReactNode;
}

const ICON = { size: 18, "aria-hidden": true } as const;

export const INTEGRATIONS: readonly Integration[] = [
  {
    name: "Portal BGN Pusat",
    desc: "Submit laporan harian/mingguan/bulanan",
    status: "disconnected",
    last: "Belum dikoneksikan · v0.5",
    icon: <Landmark {...ICON} />,
  },
  {
    name: "TKPI Kemenkes",
    desc: "Database komposisi gizi makanan Indonesia",
    status: "partial",
    last: "Embedded ingredient master · seed-only",
    icon: <Database {...ICON} />,
  },
  {
    name: "BGN e-Procurement",
    desc: "Daftar UMKM lokal terverifikasi",
    status: "disconnected",
    last: "Belum dikoneksikan · v0.5",
    icon: <ShoppingBag {...ICON} />,
  },
  {
    name: "Sistem Pembayaran (Cashless)",
    desc: "BRIVA · QRIS untuk transaksi supplier",
    status: "disconnected",
    last: "Defer ke v0.5",
    icon: <CreditCard {...ICON} />,
  },
  {
    name: "Telemetri Hot Box (IoT)",
    desc: "Probe suhu real-time saat distribusi",
    status: "disconnected",
    last: "Manual entry hingga v0.5",
    icon: <Thermometer {...ICON} />,
  },
  {
    name: "Dapodik Kemendikbud",
    desc: "Sinkronisasi data siswa & sekolah",
    status: "disconnected",
    last: "Manual entry · v1.0+",
    icon: <GraduationCap {...ICON} />,
  },
];

function StatusPill({ status }: { status: IntegrationStatus }) {
  if (status === "connected") {
    return (
      <Pill tone="green">
        <Check size={11} aria-hidden="true" /> Terhubung
      </Pill>
    );
  }
  return status === "partial" ? <Pill tone="amber">Sebagian</Pill> : <Pill tone="gray">Belum aktif</Pill>;
}

export function IntegrationsTab() {
  return (
    <div className="settings-stack">
      <div className="settings-banner settings-banner--amber">
        <strong>Integrasi eksternal defer ke v0.5+.</strong> Saat ini app jalan offline-first dengan data lokal
        SQLite/IndexedDB. Card di bawah menampilkan rencana integrasi.
      </div>
      <div className="settings-grid settings-grid--even">
        {INTEGRATIONS.map((i) => (
          <Card key={i.name} className="settings-integration">
            <span className={cn("settings-integration__icon", `is-${i.status}`)}>{i.icon}</span>
            <div className="settings-integration__body">
              <div className="settings-integration__head">
                <strong>{i.name}</strong>
                <StatusPill status={i.status} />
              </div>
              <p>{i.desc}</p>
              <span className="settings-integration__last mono">{i.last}</span>
            </div>
          </Card>
        ))}
      </div>
    </div>
  );
}
