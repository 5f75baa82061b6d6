import { Fragment, useMemo, useState, type ReactNode } from "react";
import { useNavigate } from "@tanstack/react-router";
import { Keyboard } from "lucide-react";
import { ROUTES } from "@/shared/constants";
import { useKeyboardShortcuts, type ShortcutMap } from "@/shared/lib/useKeyboardShortcuts";
import { Modal } from "@/shared/ui";
import "./keyboard-shortcuts.css";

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

const GENERAL: ReadonlyArray<{ keys: string[]; label: string }> = [
  { keys: ["?"], label: "Tampilkan daftar shortcut ini" },
  { keys: ["Esc"], label: "Tutup modal / dialog (otomatis)" },
];

function Keys({ keys }: { keys: string[] }) {
  return (
    <span className="kbs__keys">
      {keys.map((k, i) => (
        <Fragment key={i}>
          <kbd className="kbs__kbd">{k}</kbd>
        </Fragment>
      ))}
    </span>
  );
}

/** Two-key "g" shortcuts to the screens and "?" for the help; wraps the routed screens. */
export function KeyboardShortcutsProvider({ children }: { children?: ReactNode }) {
  const navigate = useNavigate();
  const [helpOpen, setHelpOpen] = useState(false);

  const map = useMemo<ShortcutMap>(() => {
    const m: ShortcutMap = { "?": () => setHelpOpen(true) };
    for (const s of NAV_SHORTCUTS) m[s.keys] = () => void navigate({ to: s.to } as Parameters<typeof navigate>[0]);
    return m;
  }, [navigate]);
  useKeyboardShortcuts(map);

  return (
    <>
      {children}
      <Modal open={helpOpen} onClose={() => setHelpOpen(false)} title="Pintasan Keyboard" size="md">
        <div className="kbs">
          <p className="kbs__intro">
            Tekan <kbd className="kbs__kbd">g</kbd> lalu huruf modul untuk navigasi cepat — pattern vim-style. Shortcut
            tidak aktif saat Anda mengetik di input/textarea.
          </p>
          <section>
            <h3 className="kbs__group">Navigasi</h3>
            <ul className="kbs__list">
              {NAV_SHORTCUTS.map((s) => (
                <li key={s.keys}>
                  <span>{s.label}</span>
                  <Keys keys={s.keys.split(" ")} />
                </li>
              ))}
            </ul>
          </section>
          <section>
            <h3 className="kbs__group">Umum</h3>
            <ul className="kbs__list">
              {GENERAL.map((s) => (
                <li key={s.label}>
                  <span>{s.label}</span>
                  <Keys keys={s.keys} />
                </li>
              ))}
            </ul>
          </section>
          <p className="kbs__tip">
            <Keyboard size={14} aria-hidden="true" />
            <span>
              <strong>Tip:</strong> Tekan <kbd className="kbs__kbd">?</kbd> kapan saja untuk buka panduan ini lagi.
            </span>
          </p>
        </div>
      </Modal>
    </>
  );
}
