import { GitCommitHorizontal, GitBranch, Sparkles } from "lucide-react";
import { Card, Pill, type PillTone } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import "./changelog.css";

export interface Release {
  version: string;
  date: string;
  tag: "major" | "minor" | "patch";
  highlights: string[];
  fixes?: string[];
}

/** Newest first. */
export const RELEASES: readonly Release[] = [
  {
    version: "0.2.0",
    date: "2026-05-12",
    tag: "minor",
    highlights: [
      "Auto-updater desktop — banner otomatis cek update setiap 6 jam, download ter-verifikasi signature",
      "PDF Laporan Insiden BGN — generate dari halaman Telusur",
      "Tren Operasional /insights — 4 SVG chart longitudinal 30 hari & 8 minggu",
      "Dark Mode — toggle di Topbar + persist localStorage",
      "Onboarding tour 5-step untuk first-time user",
      "Bulk select + delete di Inventory",
      "Recipe Scaler tool di /tools",
      "Test end-to-end di Chromium terhadap test server lokal dengan data demo dan jam tetap",
      "In-app changelog viewer (halaman ini)",
    ],
  },
  {
    version: "0.1.0",
    date: "2026-05-12",
    tag: "major",
    highlights: [
      "Initial release — 19 routes fully functional",
      "Operasional: Menu Planning, Recipe Builder, Inventory, Production, Distribution",
      "Compliance: Bank Sampel 24-jam, QC Daily, Telusur Insiden, Galeri Foto, Audit Log",
      "Mitra: Sekolah, Supplier UMKM, Tim & Shift, Attendance",
      "Insight: Lab Gizi, Keuangan, Anggaran, Laporan BGN",
      "Desktop build: database SQLite lokal + foto bukti tersimpan sebagai file",
      "Browser build: tetap jalan offline lewat database browser (IndexedDB) + service worker",
      "Cmd+K command palette + keyboard shortcuts vim-style",
      "QR scanner integrated di Stock + Sample forms",
      "Print Label thermal 80mm untuk batch + sample + distribusi",
      "Bulk import CSV untuk 5 entitas (sekolah, supplier, bahan, resep, stok)",
      "WCAG 2.1 AA contrast clean",
      "Unit test Vitest (antarmuka) + GoogleTest (host native) — semua lulus",
    ],
  },
];

const TAG: Record<Release["tag"], { label: string; tone: PillTone }> = {
  major: { label: "Major", tone: "red" },
  minor: { label: "Minor", tone: "green" },
  patch: { label: "Patch", tone: "gray" },
};

export default function ChangelogPage() {
  return (
    <Screen
      title="Catatan Rilis"
      breadcrumb={["Tentang", "Catatan Rilis"]}
      subtitle={`${RELEASES.length} versi · history perubahan app`}
    >
      <div className="changelog">
        {RELEASES.map((r, i) => {
          const Icon = i === 0 ? Sparkles : GitCommitHorizontal;
          return (
            <Card key={r.version} className="changelog__release" data-version={r.version}>
              <div className="changelog__head">
                <span className="changelog__icon" aria-hidden="true">
                  <Icon size={18} />
                </span>
                <h2 className="changelog__version display">v{r.version}</h2>
                {i === 0 && <Pill tone="green">Terbaru</Pill>}
                <Pill tone={TAG[r.tag].tone}>{TAG[r.tag].label}</Pill>
                <span className="changelog__date num">{r.date}</span>
              </div>
              <ul className="changelog__list">
                {r.highlights.map((h) => (
                  <li key={h}>{h}</li>
                ))}
              </ul>
              {r.fixes && r.fixes.length > 0 && (
                <>
                  <p className="changelog__caption">Perbaikan</p>
                  <ul className="changelog__list">
                    {r.fixes.map((f) => (
                      <li key={f}>{f}</li>
                    ))}
                  </ul>
                </>
              )}
            </Card>
          );
        })}
        <Card variant="soft" className="changelog__more">
          <GitBranch size={16} aria-hidden="true" />
          <p>
            Riwayat lengkap setiap perubahan ada di riwayat commit repositori sumber SORVEL Dashboard (
            <code>git log</code>).
          </p>
        </Card>
      </div>
    </Screen>
  );
}
