import { useState } from "react";
import { Bell, Building2, Database, Plug, Printer, ShieldCheck, Users } from "lucide-react";
import { BackupRestorePanel } from "@/features/backup";
import { UpdateCheckCard } from "@/features/update-check";
import { CcpTab } from "./CcpTab";
import { IntegrationsTab } from "./IntegrationsTab";
import { NotificationsTab } from "./NotificationsTab";
import { PrintTab } from "./PrintTab";
import { ProfileTab } from "./ProfileTab";
import { StaffTab } from "./StaffTab";
import { TabNav, panelId, tabId, type TabDef } from "./TabNav";
import "./settings.css";

export type SettingsTab = "profile" | "users" | "integrations" | "haccp" | "notifications" | "print" | "backup";

const ICON = { size: 15, "aria-hidden": true } as const;

export const TABS: readonly TabDef<SettingsTab>[] = [
  { key: "profile", label: "Profil SPPG", icon: <Building2 {...ICON} /> },
  { key: "users", label: "Pengguna & Akses", icon: <Users {...ICON} /> },
  { key: "integrations", label: "Integrasi BGN", icon: <Plug {...ICON} /> },
  { key: "haccp", label: "HACCP & CCP", icon: <ShieldCheck {...ICON} /> },
  { key: "notifications", label: "Notifikasi", icon: <Bell {...ICON} /> },
  { key: "print", label: "Cetak & Label", icon: <Printer {...ICON} /> },
  { key: "backup", label: "Backup & Data", icon: <Database {...ICON} /> },
];

function TabContent({ tab }: { tab: SettingsTab }) {
  switch (tab) {
    case "profile":
      return <ProfileTab />;
    case "users":
      return <StaffTab />;
    case "integrations":
      return <IntegrationsTab />;
    case "haccp":
      return <CcpTab />;
    case "notifications":
      return <NotificationsTab />;
    case "print":
      return <PrintTab />;
    case "backup":
      return (
        <div className="settings-stack">
          <UpdateCheckCard />
          <BackupRestorePanel />
        </div>
      );
  }
}

export const SETTINGS_HEADER = {
  title: "Pengaturan",
  subtitle: "Konfigurasi SPPG, akses pengguna, integrasi BGN, dan parameter HACCP",
  breadcrumb: ["Pengaturan"],
};

/** The tab bar and the selected tab; the route sets it in the page frame with SETTINGS_HEADER. */
export function SettingsPage() {
  // Held only while the screen is shown: every visit opens on the first tab.
  const [tab, setTab] = useState<SettingsTab>("profile");
  return (
    <div className="settings-page">
      <TabNav tabs={TABS} value={tab} onChange={setTab} />
      <div role="tabpanel" id={panelId(tab)} aria-labelledby={tabId(tab)} className="settings-panel">
        <TabContent tab={tab} />
      </div>
    </div>
  );
}
