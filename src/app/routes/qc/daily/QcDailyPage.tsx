import { useState } from "react";
import {
  AlertTriangle,
  Camera,
  CheckCircle2,
  ChevronRight,
  ClipboardCheck,
  ClipboardList,
  Plus,
  XCircle,
} from "lucide-react";
import { useQcLogs, type QcLog } from "@/entities/qc-log";
import { CHECKLIST_TYPES, QcFormModal } from "@/features/qc-form";
import { cn } from "@/shared/lib/cn";
import { Button, Card, CardHeading, DataTable, ErrorCard, KpiCard, ListCard, ListSkeleton, Pill } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { historyRow, qcStats, qcSubtitle } from "./model";
import "./daily.css";

const SKELETON_WIDTHS = [110, 90, 80, 100, 70, 30];

const qcKey = (log: QcLog) => log.id;

export default function QcDailyPage() {
  const query = useQcLogs();
  const [formOpen, setFormOpen] = useState(false);
  const logs = query.data ?? [];
  const stats = qcStats(logs);
  const openForm = () => setFormOpen(true);

  return (
    <Screen
      title="QC & Higiene Harian"
      subtitle={qcSubtitle(query.isPending && !query.isError, stats)}
      breadcrumb={["Compliance", "QC & Higiene"]}
      actions={
        <Button
          leftIcon={<Plus size={14} aria-hidden="true" />}
          aria-label="Mulai Checklist"
          title="Mulai Checklist"
          onClick={openForm}
        >
          <span className="qc-lg-text">Mulai Checklist</span>
        </Button>
      }
    >
      <div className="qc-page">
        {query.isError && <ErrorCard title="Gagal memuat data" error={query.error} page />}

        <div className="ui-kpi-grid">
          <KpiCard
            icon={<ClipboardCheck size={18} />}
            tone="green"
            label="Total Checklist"
            value={String(stats.total)}
            unit="record"
          />
          <KpiCard
            icon={<CheckCircle2 size={18} />}
            tone="green"
            label="Lulus"
            value={String(stats.passed)}
            unit="record"
            sub={`${stats.rate}% pass rate`}
          />
          <KpiCard
            icon={<XCircle size={18} />}
            tone={stats.failed > 0 ? "red" : "amber"}
            className={stats.failed > 0 ? "qc-kpi--danger" : "qc-kpi--warning"}
            label="Gagal"
            value={String(stats.failed)}
            unit="record"
            sub={stats.failed === 0 ? "Bersih" : "Perlu corrective action"}
          />
          <KpiCard
            icon={<Camera size={18} />}
            tone="blue"
            label="Foto Bukti"
            value="0"
            unit="foto"
            sub="Wajib di setiap step"
          />
        </div>

        <Card>
          <CardHeading title="6 Jenis Checklist Compliance" />
          <div className="qc-kinds">
            {CHECKLIST_TYPES.map(({ type, label, description, icon: Icon }) => (
              <button
                key={type}
                type="button"
                className="qc-kind"
                aria-label={`Mulai checklist ${label}`}
                onClick={openForm}
              >
                <span className="qc-kind__icon" aria-hidden="true">
                  <Icon size={18} />
                </span>
                <span className="qc-kind__text">
                  <span className="qc-kind__label">{label}</span>
                  <span className="qc-kind__desc">{description}</span>
                </span>
                <ChevronRight size={16} className="qc-kind__chevron" aria-hidden="true" />
              </button>
            ))}
          </div>
        </Card>

        <ListCard
          title="Riwayat Checklist"
          tools={<Pill tone="stone">{stats.total}</Pill>}
          frame={{
            loading: query.isPending,
            // Told by the card above the figures; the history then stands empty.
            error: query.error,
            errorAbove: "empty",
            total: logs.length,
            shown: logs.length,
            skeleton: (
              <ListSkeleton
                label="Riwayat checklist"
                className="qc-table"
                head={<HistoryHead />}
                widths={SKELETON_WIDTHS}
              />
            ),
            empty: {
              icon: <ClipboardList size={22} />,
              title: "Belum ada checklist",
              description: 'Mulai checklist pertama dengan klik tombol "Mulai Checklist" di atas.',
            },
          }}
        >
          <DataTable
            aria-label="Riwayat checklist"
            className="qc-table"
            estimateRowHeight={57}
            head={<HistoryHead />}
            rows={logs}
            rowKey={qcKey}
            renderRow={(log) => {
              const row = historyRow(log);
              return (
                <tr data-qc-id={row.id}>
                  <td className="qc-table__when">{row.when}</td>
                  <td>{row.type}</td>
                  <td>
                    <div className={cn("qc-table__items", `qc-table__items--${row.itemsTone}`)} data-testid="qc-items">
                      {row.items}
                    </div>
                    {row.itemLine && <div className="qc-table__sub">{row.itemLine}</div>}
                  </td>
                  <td>
                    {row.passed ? (
                      <Pill tone="green">
                        <CheckCircle2 size={12} aria-hidden="true" /> Lulus
                      </Pill>
                    ) : (
                      <Pill tone="red">
                        <AlertTriangle size={12} aria-hidden="true" /> Gagal
                      </Pill>
                    )}
                  </td>
                  <td>{row.signer}</td>
                  <td className="qc-table__chevron">
                    <ChevronRight size={14} aria-hidden="true" />
                  </td>
                </tr>
              );
            }}
          />
        </ListCard>
      </div>

      <QcFormModal open={formOpen} onClose={() => setFormOpen(false)} />
    </Screen>
  );
}

function HistoryHead() {
  return (
    <tr>
      <th>Waktu</th>
      <th>Jenis</th>
      <th>Item Lulus</th>
      <th>Status</th>
      <th>Petugas</th>
      <th />
    </tr>
  );
}
