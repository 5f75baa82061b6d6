import { memo, useCallback, useMemo, useState } from "react";
import { AlertTriangle, CheckCircle2, ClipboardCheck, Package, Printer, Route, Trash2, Truck } from "lucide-react";
import {
  STATUS_LABEL,
  STATUS_TONE,
  useDeleteDistribution,
  useDistributionsWithSchool,
  type Distribution,
  type DistributionWithSchool,
} from "@/entities/distribution";
import { useSppgProfile } from "@/entities/sppg";
import { useStaffName } from "@/entities/staff";
import { openPrintLabel, openPrintLabels } from "@/features/print-label";
import { cn } from "@/shared/lib/cn";
import { formatNumber } from "@/shared/lib/format";
import {
  Button,
  DataTable,
  KpiCard,
  lazyDialog,
  ListCard,
  ListSkeleton,
  Pill,
  RowAction,
  RowActions,
  RowActionsHead,
  toast,
  useConfirmDelete,
} from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import {
  POPUP_BLOCKED,
  buildLabelInput,
  deliverySubtitle,
  deriveStats,
  distanceLine,
  portionsOf,
  printAllTitle,
  receivedCell,
  temperatureCell,
  todaysDeliveries,
} from "./model";
import "./distribution.css";
import { errorMessage } from "@/shared/lib/error-message";

// The confirmation form loads once the list has drawn.
const DistributionConfirmModal = lazyDialog(() =>
  import("./DistributionConfirmModal").then((m) => m.DistributionConfirmModal),
);

const deliveryKey = (row: DistributionWithSchool) => row.distribution.id;

export default function DistributionPage() {
  const query = useDistributionsWithSchool();
  const rows = useMemo(() => query.data ?? [], [query.data]);
  const stats = useMemo(() => deriveStats(rows), [rows]);
  const { data: profile } = useSppgProfile();
  const staffName = useStaffName();
  const del = useDeleteDistribution();
  const [confirming, setConfirming] = useState<{ distribution: Distribution; schoolName?: string } | null>(null);
  // The dialog closes either way; an incident that names the delivery makes the database refuse.
  const removal = useConfirmDelete<Distribution>({
    remove: (d) => del.mutateAsync(d.id),
    title: "Hapus Distribusi",
    description: (d) => `Yakin hapus ${d.distributionNumber}?`,
    confirmLabel: "Ya, Hapus",
    deleted: () => "Distribusi dihapus",
    failed: (err) => `Gagal: ${errorMessage(err)}`,
  });
  const askRemoval = removal.ask;

  // Everything a label needs is loaded already: the pop-up must open inside the click itself.
  const printOne = useCallback(
    (row: DistributionWithSchool) => {
      if (!openPrintLabel(buildLabelInput(row, profile, staffName))) toast.error(POPUP_BLOCKED);
    },
    [profile, staffName],
  );
  const confirm = useCallback(
    (row: DistributionWithSchool) => setConfirming({ distribution: row.distribution, schoolName: row.school?.name }),
    [],
  );
  const askDelete = useCallback((row: DistributionWithSchool) => askRemoval(row.distribution), [askRemoval]);
  const renderRow = useCallback(
    (row: DistributionWithSchool) => (
      <DeliveryRow
        row={row}
        driver={staffName(row.distribution.driverId)}
        onConfirm={confirm}
        onPrint={printOne}
        onDelete={askDelete}
      />
    ),
    [staffName, confirm, printOne, askDelete],
  );
  const printAllToday = () => {
    const today = todaysDeliveries(rows, new Date());
    if (today.length === 0) {
      toast.info("Tidak ada distribusi terjadwal hari ini.");
      return;
    }
    const labels = today.map((r) => buildLabelInput(r, profile, staffName));
    if (!openPrintLabels(labels, printAllTitle(labels.length))) {
      toast.error(POPUP_BLOCKED);
      return;
    }
    toast.success(`${labels.length} label dicetak dalam 1 dokumen.`);
  };

  const subtitle = query.isPending ? "Memuat data distribusi…" : deliverySubtitle(stats);
  const actions = (
    <Button
      variant="secondary"
      leftIcon={<Printer size={14} aria-hidden="true" />}
      title="Cetak label untuk semua distribusi hari ini dalam 1 dokumen"
      onClick={printAllToday}
    >
      Cetak Semua Hari Ini
    </Button>
  );

  return (
    <Screen
      title="Distribusi ke Sekolah"
      subtitle={subtitle}
      breadcrumb={["Operasional", "Distribusi"]}
      actions={actions}
    >
      <div className="dist-page">
        <div className="ui-kpi-grid">
          <KpiCard
            icon={<Route size={18} />}
            tone="green"
            label="Total Pengiriman"
            value={String(stats.total)}
            unit="rute"
          />
          <KpiCard
            icon={<CheckCircle2 size={18} />}
            tone="green"
            label="Sudah Sampai"
            value={String(stats.delivered)}
            unit="sekolah"
            sub={`${stats.deliveredShare}%`}
          />
          <KpiCard
            icon={<Package size={18} />}
            tone="blue"
            label="Total Porsi"
            value={formatNumber(stats.portions)}
            unit="porsi"
          />
          <KpiCard
            icon={<AlertTriangle size={18} />}
            tone={stats.incidents > 0 ? "red" : "amber"}
            className={cn("dist-kpi-incident", stats.incidents > 0 && "is-alert")}
            label="Insiden"
            value={String(stats.incidents)}
            unit="kasus"
            sub={stats.incidents === 0 ? "Bersih" : "Perlu investigasi"}
          />
        </div>

        <ListCard
          title="Rute Pengiriman"
          tools={<Pill tone="gray">{stats.total} rute</Pill>}
          frame={{
            loading: query.isPending,
            error: query.error,
            errorTitle: "Gagal memuat data",
            total: rows.length,
            shown: rows.length,
            skeleton: <ListSkeleton height={36} />,
            empty: {
              icon: <Truck size={22} />,
              title: "Belum ada distribusi",
              description: "Kirim porsi dari produksi ke sekolah penerima untuk mulai tracking pengiriman SORVEL.",
            },
          }}
        >
          <DataTable
            aria-label="Rute pengiriman"
            className="dist-table"
            estimateRowHeight={57}
            head={
              <tr>
                <th>No #</th>
                <th>Sekolah</th>
                <th className="num">Porsi</th>
                <th>Driver</th>
                <th>Suhu Tiba</th>
                <th>Diterima</th>
                <th>Status</th>
                <RowActionsHead />
              </tr>
            }
            rows={rows}
            rowKey={deliveryKey}
            renderRow={renderRow}
          />
        </ListCard>
      </div>

      <DistributionConfirmModal
        open={confirming !== null}
        onClose={() => setConfirming(null)}
        distribution={confirming?.distribution}
        schoolName={confirming?.schoolName}
      />
      {removal.dialog}
    </Screen>
  );
}

const DeliveryRow = memo(function DeliveryRow({
  row,
  driver,
  onConfirm,
  onPrint,
  onDelete,
}: {
  row: DistributionWithSchool;
  driver: string | null;
  onConfirm: (row: DistributionWithSchool) => void;
  onPrint: (row: DistributionWithSchool) => void;
  onDelete: (row: DistributionWithSchool) => void;
}) {
  const { distribution: d, school } = row;
  const distance = distanceLine(school);
  const temp = temperatureCell(d.temperatureAtArrival);
  return (
    <tr data-distribution-id={d.id}>
      <td className="mono">{d.distributionNumber}</td>
      <td className="dist-table__school">
        <div className="dist-table__name">{school?.name ?? "—"}</div>
        {distance && <div className="dist-table__sub">{distance}</div>}
      </td>
      <td className="num dist-table__strong">{formatNumber(portionsOf(d))}</td>
      <td>
        <div>{driver ?? "—"}</div>
        {d.vehicleNumber && <div className="dist-table__sub">{d.vehicleNumber}</div>}
      </td>
      <td
        data-testid="arrival-temp"
        className={cn("dist-table__temp", temp.warm === true && "is-warm", temp.warm === false && "is-cold")}
      >
        {temp.text}
      </td>
      <td data-testid="received" className="dist-table__nowrap">
        {receivedCell(d)}
      </td>
      <td>
        <Pill tone={STATUS_TONE[d.status] ?? "gray"}>{STATUS_LABEL[d.status] ?? d.status}</Pill>
      </td>
      <RowActions>
        <Button
          variant="secondary"
          size="sm"
          leftIcon={<ClipboardCheck size={13} aria-hidden="true" />}
          title="Konfirmasi penerimaan"
          onClick={() => onConfirm(row)}
        >
          Konfirmasi
        </Button>
        <RowAction
          label={`Cetak label ${d.distributionNumber}`}
          title="Cetak label untuk kotak distribusi"
          icon={<Printer size={14} aria-hidden="true" />}
          onClick={() => onPrint(row)}
        />
        <RowAction
          danger
          label={`Hapus ${d.distributionNumber}`}
          title="Hapus"
          icon={<Trash2 size={14} aria-hidden="true" />}
          onClick={() => onDelete(row)}
        />
      </RowActions>
    </tr>
  );
});
