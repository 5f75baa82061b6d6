import { useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { Command, Search, Sparkles, X, type LucideIcon } from "lucide-react";
import { cn } from "@/shared/lib/cn";
import { Button } from "@/shared/ui/Button";
import "./onboarding.css";

const Key = ({ children }: { children: ReactNode }) => <kbd className="tour__kbd">{children}</kbd>;

interface Step {
  icon: LucideIcon;
  title: string;
  body: ReactNode;
}

export const STEPS: readonly Step[] = [
  {
    icon: Sparkles,
    title: "Selamat datang di SORVEL Dashboard",
    body: (
      <>
        <p>
          App ini sistem operasi dapur untuk SPPG Gemalun — semua proses dari perencanaan menu sampai laporan BGN ada di
          sini, offline-first.
        </p>
        <p>Akan ada 5 langkah singkat (≈30 detik) untuk memperkenalkan fitur kunci. Bisa diskip kapan saja.</p>
      </>
    ),
  },
  {
    icon: Command,
    title: "Pintasan paling cepat: Ctrl+K",
    body: (
      <>
        <p>
          Tekan <Key>Ctrl</Key> + <Key>K</Key> (atau <Key>Cmd+K</Key> di Mac) buka command palette — cari resep, bahan,
          supplier, sekolah, staff, batch — semuanya dari satu input dengan fuzzy match.
        </p>
        <p>
          Tekan <Key>?</Key> kapan saja untuk lihat semua keyboard shortcut.
        </p>
      </>
    ),
  },
  {
    icon: Search,
    title: "Sidebar terorganisir 4 grup",
    body: (
      <ul className="tour__list">
        <li>
          <strong>Operasional</strong> — Menu, Resep, Bahan, Stok, Produksi, Distribusi, Belanja
        </li>
        <li>
          <strong>Compliance</strong> — Bank Sampel, QC Harian, Telusur Insiden, Galeri Foto, Audit Log
        </li>
        <li>
          <strong>Mitra</strong> — Sekolah, Supplier UMKM, Tim &amp; Shift
        </li>
        <li>
          <strong>Insight</strong> — Lab Gizi, Tren Operasional, Keuangan, Anggaran, Laporan BGN
        </li>
      </ul>
    ),
  },
  {
    icon: Sparkles,
    title: "Data demo sudah terisi",
    body: (
      <>
        <p>
          Untuk eksplorasi, app sudah pre-fill data SPPG fiktif (SPPG-1101-024) dengan 12 sekolah, 8 supplier, 7 hari
          menu, dll. Banner kuning di Dasbor menandai status demo.
        </p>
        <p>
          Saat siap mulai dari nol, masuk <strong>Settings → Backup &amp; Data → Hapus Semua Data</strong> dan pilih
          &quot;Mulai Kosong&quot;.
        </p>
      </>
    ),
  },
  {
    icon: Sparkles,
    title: "Compliance audit-ready",
    body: (
      <>
        <p>
          Bagian paling penting untuk BGN: <strong>Bank Sampel</strong> (retention 24-jam Juknis §7.1) dan{" "}
          <strong>Telusur Insiden</strong> (60-detik traceability backward dari sekolah ke supplier).
        </p>
        <p>
          Saat insiden HIGH/CRITICAL muncul, gunakan tombol <strong>Generate Laporan BGN</strong> di halaman Telusur —
          PDF auto-formatted siap kirim.
        </p>
      </>
    ),
  },
];

/** The tour's five steps in its own overlay; closing it from any step marks it seen. */
export function Tour({ open, onClose: close }: { open: boolean; onClose: () => void }) {
  const [step, setStep] = useState(0);
  if (!open) return null;

  const current = STEPS[step];
  const Icon = current.icon;
  const last = step === STEPS.length - 1;

  // Its own overlay: neither Escape nor a click on the dimmed page closes the tour.
  return createPortal(
    <div className="tour-layer">
      <div className="tour-backdrop" aria-hidden="true" />
      <div className="tour" role="dialog" aria-modal="true" aria-labelledby="tour-title">
        <div className="tour__head">
          <div className="tour__top">
            <span className="tour__icon" aria-hidden="true">
              <Icon size={18} />
            </span>
            <span className="tour__count">
              Langkah {step + 1} dari {STEPS.length}
            </span>
            <button type="button" className="tour__close" aria-label="Tutup onboarding" onClick={close}>
              <X size={16} aria-hidden="true" />
            </button>
          </div>
          <div className="tour__progress" aria-hidden="true">
            {STEPS.map((_, i) => (
              <span key={i} className={cn("tour__seg", i === step ? "is-current" : i < step ? "is-done" : null)} />
            ))}
          </div>
          <h2 id="tour-title" className="tour__title display">
            {current.title}
          </h2>
        </div>
        <div className="tour__body">{current.body}</div>
        <div className="tour__foot">
          <Button variant="ghost" onClick={close}>
            Lewati
          </Button>
          <div className="tour__nav">
            {step > 0 && (
              <Button variant="secondary" onClick={() => setStep((s) => s - 1)}>
                Kembali
              </Button>
            )}
            <Button variant="primary" onClick={last ? close : () => setStep((s) => s + 1)}>
              {last ? "Mulai pakai" : "Lanjut"}
            </Button>
          </div>
        </div>
      </div>
    </div>,
    document.body,
  );
}
