import { Fragment } from "react";
import { Keyboard } from "lucide-react";
import { Modal } from "@/shared/ui/Modal";
import { NAV_SHORTCUTS } from "./shortcuts";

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

/** The list of shortcuts that "?" opens. */
export function ShortcutsHelp({ open, onClose }: { open: boolean; onClose: () => void }) {
  return (
    <Modal open={open} onClose={onClose} title="Pintasan Keyboard" size="md">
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
  );
}
