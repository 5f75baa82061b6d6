import { useMemo, useState } from "react";
import { AlertTriangle, CheckCircle2, Clock, Download, RefreshCw, ScrollText, XCircle } from "lucide-react";
import { useRecentAuditLogs, type AuditLog } from "@/entities/audit-log";
import { downloadCsv } from "@/shared/lib/csv";
import { formatDateLong, formatRelativeTime, formatTime } from "@/shared/lib/format";
import { cn } from "@/shared/lib/cn";
import { Button, DataTable, KpiCard, ListCard, ListSkeleton, Pill, SearchInput, Select, toast } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import {
  ACTIONS,
  DEFAULT_FILTERS,
  MODULES,
  PAGE_SIZE,
  START_LIMIT,
  SYNC_FILTERS,
  actionLabel,
  auditCsv,
  auditCsvFileName,
  auditSearchTexts,
  bucketCounts,
  filterAuditLogs,
  isFiltering,
  moduleLabel,
  shortUserAgent,
  syncBadge,
  syncErrorLine,
  type AuditFilters,
} from "./model";
import "./audit.css";

const BADGE_ICON = {
  synced: <CheckCircle2 size={12} aria-hidden="true" />,
  deadLetter: <XCircle size={12} aria-hidden="true" />,
  failed: <AlertTriangle size={12} aria-hidden="true" />,
  pending: <Clock size={12} aria-hidden="true" />,
} as const;
const auditKey = (r: AuditLog) => r.id;
const BADGE_TONE = { synced: "green", deadLetter: "red", failed: "amber", pending: "gray" } as const;

function SyncCell({ row }: { row: AuditLog }) {
  const badge = syncBadge(row, formatRelativeTime);
  const error = syncErrorLine(row);
  return (
    <div className="audit-sync">
      <Pill tone={BADGE_TONE[badge.bucket]} title={badge.title}>
        {BADGE_ICON[badge.bucket]}
        {badge.label}
      </Pill>
      {error && (
        <span className={cn("audit-sync__error", badge.bucket === "deadLetter" && "is-dead")} title={error}>
          {error}
        </span>
      )}
    </div>
  );
}

export default function AuditLogPage() {
  // Both live only while the screen is shown: every visit starts at 200 rows and no filter.
  const [limit, setLimit] = useState(START_LIMIT);
  const [filters, setFilters] = useState<AuditFilters>(DEFAULT_FILTERS);
  const query = useRecentAuditLogs(limit);
  const rows = useMemo(() => query.data ?? [], [query.data]);
  const texts = useMemo(() => auditSearchTexts(rows), [rows]);
  const listed = useMemo(() => filterAuditLogs(rows, filters, texts), [rows, filters, texts]);
  const counts = bucketCounts(rows);
  const loading = query.isPending;
  const filtering = isFiltering(filters);
  const set = (patch: Partial<AuditFilters>) => setFilters((f) => ({ ...f, ...patch }));
  const reset = () => setFilters(DEFAULT_FILTERS);

  const exportCsv = () => {
    if (listed.length === 0) {
      toast.info("Tidak ada data audit log untuk diekspor (semua di-filter).");
      return;
    }
    const name = auditCsvFileName(new Date());
    downloadCsv(name, auditCsv(listed));
    toast.success(`${listed.length} mutasi diunduh ke ${name}`);
  };

  const actions = (
    <>
      <Button
        variant="secondary"
        leftIcon={<Download size={14} aria-hidden="true" />}
        onClick={exportCsv}
        disabled={loading || listed.length === 0}
        title={
          listed.length === 0 ? "Tidak ada data untuk diekspor" : `Ekspor ${listed.length} mutasi terfilter ke CSV`
        }
        aria-label="Ekspor CSV"
      >
        <span className="audit-wide-label">Ekspor CSV</span>
      </Button>
      <Button
        variant="secondary"
        leftIcon={<RefreshCw size={14} aria-hidden="true" className={cn(query.isFetching && "audit-spin")} />}
        onClick={() => void query.refetch()}
        disabled={query.isFetching}
      >
        {query.isFetching ? "Memuat…" : "Refresh"}
      </Button>
    </>
  );

  return (
    <Screen
      title="Audit Log"
      subtitle={
        loading
          ? "Memuat history mutasi…"
          : `${rows.length} mutasi terbaru · auto-direkam dari setiap simpan/ubah/hapus`
      }
      breadcrumb={["Compliance", "Audit Log"]}
      actions={actions}
    >
      <div className="audit-page">
        <div className="ui-kpi-grid">
          <KpiCard
            icon={<CheckCircle2 size={18} />}
            tone="green"
            label="Terkirim"
            value={String(counts.synced)}
            unit="mutasi"
          />
          <KpiCard
            icon={<Clock size={18} />}
            tone="muted"
            label="Menunggu Kirim"
            value={String(counts.pending)}
            unit="mutasi"
          />
          <KpiCard
            icon={<AlertTriangle size={18} />}
            tone="amber"
            label="Gagal (Akan Diulang)"
            value={String(counts.failed)}
            unit="mutasi"
          />
          <KpiCard
            icon={<XCircle size={18} />}
            tone="red"
            label="Perlu Perhatian"
            value={String(counts.deadLetter)}
            unit="mutasi"
          />
        </div>

        <ListCard
          title="Daftar Mutasi"
          tools={
            <>
              <SearchInput
                className="audit-toolbar__search"
                value={filters.text}
                onChange={(text) => set({ text })}
                placeholder="Cari ID, modul, atau pesan error…"
              />
              <Select
                className="audit-toolbar__filter"
                aria-label="Modul"
                value={filters.module}
                onChange={(e) => set({ module: e.target.value })}
              >
                {MODULES.map((m) => (
                  <option key={m.value} value={m.value}>
                    {m.label}
                  </option>
                ))}
              </Select>
              <Select
                className="audit-toolbar__filter"
                aria-label="Aksi"
                value={filters.action}
                onChange={(e) => set({ action: e.target.value })}
              >
                {ACTIONS.map((a) => (
                  <option key={a.value} value={a.value}>
                    {a.label}
                  </option>
                ))}
              </Select>
              <Select
                className="audit-toolbar__filter"
                aria-label="Sync"
                value={filters.sync}
                onChange={(e) => set({ sync: e.target.value })}
              >
                {SYNC_FILTERS.map((s) => (
                  <option key={s.value} value={s.value}>
                    {s.label}
                  </option>
                ))}
              </Select>
              {filtering && (
                <Button variant="ghost" onClick={reset}>
                  Reset
                </Button>
              )}
              <Pill tone="gray" className="audit-toolbar__count">{`${listed.length} / ${rows.length}`}</Pill>
            </>
          }
          frame={{
            loading,
            error: query.error,
            errorTitle: "Gagal memuat audit log",
            total: rows.length,
            shown: listed.length,
            skeleton: <ListSkeleton rows={8} height={36} />,
            empty: {
              icon: <ScrollText size={20} />,
              title: "Belum ada mutasi tercatat",
              description: "Setiap simpan/ubah/hapus akan otomatis tercatat di sini sebagai bukti audit.",
            },
            noMatch: {
              title: "Tidak ada hasil dengan filter ini",
              description: "Coba reset filter atau ubah kata kunci pencarian.",
              action: filtering ? (
                <Button variant="secondary" onClick={reset}>
                  Reset filter
                </Button>
              ) : undefined,
            },
          }}
        >
          <DataTable
            className="audit-table"
            aria-label="Audit log"
            estimateRowHeight={53}
            head={
              <tr>
                <th>Waktu</th>
                <th>Aksi</th>
                <th>Modul</th>
                <th>Entity ID</th>
                <th>Sync</th>
                <th>Catatan</th>
              </tr>
            }
            rows={listed}
            rowKey={auditKey}
            renderRow={(r) => {
              const action = actionLabel(r.action);
              const ua = shortUserAgent(r.userAgent);
              return (
                <tr data-audit-id={r.id}>
                  <td title={`${formatDateLong(r.timestamp)} ${formatTime(r.timestamp)}`}>
                    <div className="audit-time">
                      <span className="mono">{formatTime(r.timestamp)}</span>
                      <span className="audit-muted">{formatRelativeTime(r.timestamp)}</span>
                    </div>
                  </td>
                  <td>
                    <Pill tone={action.tone}>{action.label}</Pill>
                  </td>
                  <td>{moduleLabel(r.entityType)}</td>
                  <td className="audit-entity mono">{r.entityId ?? <span className="audit-muted">—</span>}</td>
                  <td>
                    <SyncCell row={r} />
                  </td>
                  <td>
                    <div className="audit-notes">
                      {r.notes && <span>{r.notes}</span>}
                      {ua && (
                        <span className="audit-muted audit-oneline" title={r.userAgent ?? undefined}>
                          {ua}
                        </span>
                      )}
                    </div>
                  </td>
                </tr>
              );
            }}
          />
        </ListCard>

        {!loading && !query.isFetching && !query.error && rows.length === limit && (
          <div className="audit-more">
            <Button variant="secondary" onClick={() => setLimit((n) => n + PAGE_SIZE)}>
              {`Tampilkan ${PAGE_SIZE} mutasi lebih lama`}
            </Button>
            <span className="audit-muted">{`Menampilkan ${rows.length} terbaru`}</span>
          </div>
        )}

        <p className="audit-footnote">
          <strong>Catatan:</strong> audit log adalah single source of truth history mutasi. Saat backend BGN tersedia,
          baris &quot;Menunggu&quot; otomatis di-flush. Kelola flush manual di <strong>Pengaturan → Notifikasi</strong>.
        </p>
      </div>
    </Screen>
  );
}
