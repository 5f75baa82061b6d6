import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { RefreshCw, RotateCcw } from "lucide-react";
import { syncKeys, syncWorker, useSyncStats, type SyncStats, type SyncWorker } from "@/entities/audit-log";
import { toError } from "@/shared/db";
import { formatNumber, formatRelativeTime } from "@/shared/lib/format";
import { syncSwitch as defaultSwitch, useOnlineStatus, type SyncSwitch } from "@/shared/lib/sync";
import { Button, Card, CardHeading, toast } from "@/shared/ui";
import "./sync-panel.css";

export interface SyncStatusPanelProps {
  /** The queue worker; tests and the end-to-end run hand in one with their own server. */
  worker?: Pick<SyncWorker, "getSyncStats" | "flushAll" | "resetFailedSync">;
  syncSwitch?: SyncSwitch;
}

type Tone = "neutral" | "green" | "amber" | "red";

const COUNTERS: {
  key: keyof Pick<SyncStats, "pending" | "synced" | "failed" | "deadLetter">;
  label: string;
  unit: string;
  tone: Tone;
}[] = [
  { key: "pending", label: "Menunggu Kirim", unit: "perubahan", tone: "neutral" },
  { key: "synced", label: "Terkirim", unit: "total", tone: "green" },
  { key: "failed", label: "Gagal (Akan Diulang)", unit: "menunggu ulang", tone: "amber" },
  { key: "deadLetter", label: "Perlu Perhatian", unit: "≥5 kali gagal", tone: "red" },
];

export function SyncStatusPanel({ worker = syncWorker, syncSwitch = defaultSwitch }: SyncStatusPanelProps) {
  const client = useQueryClient();
  const online = useOnlineStatus();
  const { data: stats } = useSyncStats(worker.getSyncStats);
  const [sending, setSending] = useState(false);
  const [resetting, setResetting] = useState(false);
  const [enabled, setEnabled] = useState(syncSwitch.isSyncEnabled);

  const readStats = () =>
    client.fetchQuery({ queryKey: syncKeys.stats, queryFn: worker.getSyncStats, staleTime: 0 }).catch(() => null);

  async function syncNow() {
    setSending(true);
    try {
      let sent: number;
      try {
        sent = await worker.flushAll();
      } catch (error) {
        toast.error(`Gagal sinkronisasi. Cek koneksi atau coba lagi. (${toError(error).message})`);
        await readStats();
        return;
      }
      if (sent > 0) toast.success(`${sent} perubahan berhasil dikirim ke server`);
      const after = await readStats();
      // A batch that failed also sends nothing, and dead rows are never sent again: only a queue
      // with nothing pending, failed or dead is "all synced".
      if (sent <= 0 && after && after.pending === 0 && after.failed === 0 && after.deadLetter === 0) {
        toast.info("Semua data sudah tersinkronisasi");
      }
    } finally {
      setSending(false);
    }
  }

  async function retryFailed() {
    setResetting(true);
    try {
      const n = await worker.resetFailedSync();
      if (n > 0) toast.success(`${n} perubahan akan dicoba lagi pada sinkronisasi berikutnya`);
      else toast.info("Tidak ada perubahan gagal yang perlu diulang");
    } catch (error) {
      toast.error(`Gagal reset. (${toError(error).message})`);
    } finally {
      await readStats();
      setResetting(false);
    }
  }

  function toggle(on: boolean) {
    syncSwitch.setSyncEnabled(on);
    setEnabled(on);
    toast.info(on ? "Sinkronisasi otomatis dinyalakan" : "Sinkronisasi otomatis dimatikan");
  }

  // Dead letters can be retried too: the reset brings them back to the queue.
  const retryable = (stats?.failed ?? 0) + (stats?.deadLetter ?? 0);

  return (
    <Card className="sync-panel" aria-label="Antrian Sinkronisasi">
      <CardHeading title="Antrian Sinkronisasi · Server">
        <span className={`sync-panel__conn sync-panel__conn--${online ? "online" : "offline"}`}>
          {online ? "Online" : "Offline"} · server uji-coba (10% gagal acak)
        </span>
      </CardHeading>

      <div className="sync-panel__counters">
        {COUNTERS.map((c) => (
          <div key={c.key} className={`sync-panel__counter sync-panel__counter--${c.tone}`} data-counter={c.key}>
            <span className="sync-panel__label">{c.label}</span>
            <span className="sync-panel__value num">{stats ? formatNumber(stats[c.key]) : "—"}</span>
            <span className="sync-panel__unit">{c.unit}</span>
          </div>
        ))}
      </div>

      <p className="sync-panel__last">
        Sinkronisasi terakhir: {stats?.lastSyncedAt ? formatRelativeTime(stats.lastSyncedAt) : "Belum pernah"}
      </p>
      {stats?.lastError && <p className="sync-panel__error">Pesan gagal: {stats.lastError}</p>}

      <div className="sync-panel__actions">
        <Button
          leftIcon={<RefreshCw size={14} aria-hidden="true" />}
          onClick={() => void syncNow()}
          disabled={sending || !online || !enabled}
          title={online ? "Kirim semua perubahan ke server" : "Offline — tidak bisa sinkronisasi sekarang"}
        >
          {sending ? "Mengirim…" : "Sinkronkan Sekarang"}
        </Button>
        <Button
          variant="secondary"
          leftIcon={<RotateCcw size={14} aria-hidden="true" />}
          onClick={() => void retryFailed()}
          disabled={resetting || retryable === 0}
          title="Coba kirim ulang perubahan yang gagal sebelumnya"
        >
          Coba Kirim Ulang
        </Button>
      </div>

      <label className="sync-panel__switch">
        <input type="checkbox" checked={enabled} onChange={(e) => toggle(e.target.checked)} />
        Sinkronisasi otomatis (tiap 5 menit + saat online kembali)
      </label>

      <p className="sync-panel__note">
        <strong>Catatan teknis:</strong> saat ini server tujuan masih simulasi (10% gagal acak untuk testing). Akan
        otomatis terhubung ke Portal BGN saat tersedia (v0.5+). Semua data tetap aman tersimpan di laptop.
      </p>
    </Card>
  );
}
