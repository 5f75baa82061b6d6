import { useRef, useState, type ChangeEvent } from "react";
import { Download, Trash2, Upload } from "lucide-react";
import { useSppgProfile } from "@/entities/sppg";
import { formatRelativeTime } from "@/shared/lib/format";
import { Button, Card, CardHeading, ConfirmDialog, Pill, toast } from "@/shared/ui";
import {
  BACKUP_KEYS,
  MANUAL_BACKUP_VERSION,
  clearAllData,
  downloadBackup,
  exportBackup,
  formatBytes,
  readBackupFile,
  restoreBackup,
  rowsToRestore,
  sumRows,
  type BackupFile,
} from "../lib/backup";
import { page, RELOAD_DELAY_MS } from "../lib/page";
import "./backup-panel.css";
import { errorMessage } from "@/shared/lib/error-message";

interface Chosen {
  name: string;
  size: number;
  file: BackupFile;
}

function exportedAgo(exportedAt: unknown): string {
  const time = typeof exportedAt === "string" ? new Date(exportedAt) : null;
  return time && Number.isFinite(time.getTime()) ? formatRelativeTime(time) : "—";
}

export function BackupRestorePanel() {
  const { data: profile } = useSppgProfile();
  const [exporting, setExporting] = useState(false);
  const [chosen, setChosen] = useState<Chosen | null>(null);
  const [clearOpen, setClearOpen] = useState(false);
  // Closing is ignored while a restore or clear runs; a ref sees the change at once.
  const busy = useRef(false);

  async function download() {
    setExporting(true);
    try {
      const file = await exportBackup(MANUAL_BACKUP_VERSION);
      downloadBackup(file, profile?.code ?? null);
      toast.success(`Backup ${sumRows(file.counts)} baris berhasil diunduh.`);
    } catch (e) {
      toast.error(`Gagal export. Coba lagi. (${errorMessage(e)})`);
    } finally {
      setExporting(false);
    }
  }

  async function pick(event: ChangeEvent<HTMLInputElement>) {
    const input = event.currentTarget;
    const file = input.files?.[0];
    input.value = "";
    if (!file) return;
    const result = await readBackupFile(file);
    if (!result.ok) {
      toast.error(result.message);
      return;
    }
    setChosen({ name: file.name, size: file.size, file: result.file });
  }

  async function restore() {
    if (!chosen) return;
    busy.current = true;
    try {
      const written = await restoreBackup(chosen.file);
      toast.success(`Restore ${sumRows(written)} baris selesai. Refresh halaman untuk lihat data baru.`);
      page.reloadSoon(RELOAD_DELAY_MS);
    } catch (e) {
      toast.error(`Gagal restore. ${errorMessage(e)}`);
    } finally {
      busy.current = false;
    }
  }

  async function clearAll() {
    busy.current = true;
    try {
      const removed = await clearAllData();
      toast.success(`${sumRows(removed)} baris dihapus. App akan reload kosong.`);
      page.reloadSoon(RELOAD_DELAY_MS);
    } catch (e) {
      toast.error(`Gagal hapus data. ${errorMessage(e)}`);
    } finally {
      busy.current = false;
    }
  }

  const restoreCounts = chosen ? rowsToRestore(chosen.file) : null;

  return (
    <div className="backup-panel">
      <Card>
        <CardHeading title="Backup & Restore Data" />
        <div className="backup-panel__boxes">
          <div className="backup-panel__box">
            <h4 className="backup-panel__box-title">Unduh Backup</h4>
            <p className="backup-panel__text">
              Simpan semua data sekolah, supplier, batch produksi, distribusi, sampel, QC, keuangan, dan foto ke file
              JSON. Simpan di flashdisk atau Google Drive untuk recovery laptop atau audit BGN.
            </p>
            <Button
              variant="primary"
              leftIcon={<Download size={14} />}
              onClick={() => void download()}
              disabled={exporting}
            >
              {exporting ? "Membuat backup…" : "Unduh Backup JSON"}
            </Button>
          </div>
          <div className="backup-panel__box">
            <h4 className="backup-panel__box-title">Pulihkan dari Backup</h4>
            <p className="backup-panel__text">
              Upload file backup <code>.json</code> untuk replace semua data saat ini.{" "}
              <span className="backup-panel__danger-text">Data lokal yang sekarang akan terhapus.</span>
            </p>
            <label className="ui-btn ui-btn--secondary ui-btn--sm backup-panel__file">
              <Upload size={14} aria-hidden="true" />
              <span>Pilih file backup</span>
              <input
                type="file"
                accept=".json,application/json"
                className="backup-panel__file-input"
                onChange={(e) => void pick(e)}
              />
            </label>
          </div>
        </div>
        <p className="backup-panel__note">
          <strong>Catatan:</strong> backup ini mencakup database lokal aplikasi. Di desktop, alternatif tercepat adalah
          menyalin file database <code>sorvel.db</code> dari folder data aplikasi (lihat catatan deployment). Jangan
          share file backup ke publik — berisi data sensitif sekolah &amp; supplier.
        </p>
      </Card>

      <Card className="backup-panel__danger">
        <CardHeading title="Hapus Semua Data · Mulai Kosong" />
        <p className="backup-panel__text">
          Untuk SPPG yang baru instal dan ingin mulai input data dari kosong, tanpa data demo SPPG contoh. Aksi ini
          akan:
        </p>
        <ul className="backup-panel__list">
          <li>Hapus SEMUA 20 table di IndexedDB (sekolah, supplier, resep, stok, dll)</li>
          <li>Set flag supaya bootstrap berikutnya TIDAK populate demo data lagi</li>
          <li>Reload app — Anda mulai dengan SPPG kosong total</li>
        </ul>
        <p className="backup-panel__warning">
          ⚠ Pastikan sudah Unduh Backup dulu kalau data Anda penting — aksi ini tidak bisa di-undo.
        </p>
        <Button
          variant="primary"
          className="ui-btn--danger"
          leftIcon={<Trash2 size={14} />}
          onClick={() => setClearOpen(true)}
        >
          Hapus Semua &amp; Mulai Kosong
        </Button>
      </Card>

      <ConfirmDialog
        open={chosen !== null}
        onClose={() => {
          if (!busy.current) setChosen(null);
        }}
        onConfirm={restore}
        variant="danger"
        title="Pulihkan data dari backup?"
        confirmLabel="Ya, Pulihkan"
        description={
          chosen &&
          restoreCounts &&
          `File "${chosen.name}" (${formatBytes(chosen.size)}) berisi ${sumRows(restoreCounts)} baris dari ${
            chosen.file.sppgCode ?? "SPPG"
          }, diekspor ${exportedAgo(chosen.file.exportedAt)}. Semua data lokal yang sekarang akan TERHAPUS dan diganti dengan isi backup. Aksi ini tidak bisa di-undo.`
        }
      >
        {restoreCounts && (
          <div className="backup-panel__restore-box">
            <p className="backup-panel__restore-title">Yang akan dipulihkan:</p>
            <div className="backup-panel__pills">
              {BACKUP_KEYS.filter((k) => restoreCounts[k] > 0).map((k) => (
                <Pill key={k} tone="gray">
                  {k} · {restoreCounts[k]}
                </Pill>
              ))}
            </div>
          </div>
        )}
      </ConfirmDialog>

      <ConfirmDialog
        open={clearOpen}
        onClose={() => {
          if (!busy.current) setClearOpen(false);
        }}
        onConfirm={clearAll}
        variant="danger"
        title="Hapus SEMUA data permanent?"
        confirmLabel="Ya, Hapus Semua"
        description={
          profile
            ? `Profil "${profile.name}" + semua sekolah, supplier, resep, stok, batch, distribusi, sampel, QC, foto, transaksi, audit log akan dihapus PERMANENT. App akan reload dengan database benar-benar kosong. Aksi ini tidak bisa di-undo.`
            : "Semua data lokal akan dihapus permanent. App reload kosong."
        }
      >
        <div className="backup-panel__check-box">
          <p className="backup-panel__restore-title">Sebelum lanjut, pastikan:</p>
          <ul className="backup-panel__list">
            <li>Sudah Unduh Backup JSON (kalau perlu recovery)</li>
            <li>Bukan demo/dev environment yang masih dipakai team</li>
            <li>Anda paham bahwa demo data juga tidak akan muncul lagi</li>
          </ul>
        </div>
      </ConfirmDialog>
    </div>
  );
}
