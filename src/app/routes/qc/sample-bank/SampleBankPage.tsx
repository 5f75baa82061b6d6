import { useState } from "react";
import { Archive, Clock, FlaskConical, History, Pencil, Plus, Printer, Thermometer, Trash2, Vault } from "lucide-react";
import {
  STATUS_LABEL,
  STATUS_TONE,
  useBulkDiscardExpiredSamples,
  useDeleteSample,
  useSamplesWithRecipe,
  type SampleBank,
  type SampleWithRecipe,
} from "@/entities/sample-bank";
import { openPrintLabel } from "@/features/print-label";
import { SampleFormModal } from "@/features/sample-form";
import { cn } from "@/shared/lib/cn";
import {
  Button,
  ConfirmDialog,
  DataTable,
  ErrorCard,
  KpiCard,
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
  formatWhen,
  holdingCell,
  sampleLabel,
  sampleStats,
  sampleSubtitle,
  temperatureCell,
  weightLine,
} from "./model";
import "./sample-bank.css";
import { errorMessage } from "@/shared/lib/error-message";

const SKELETON_WIDTHS = [110, 140, 70, 80, 80, 60, 60, 30];

type FormState = { open: boolean; sample?: SampleBank };

const sampleKey = (row: SampleWithRecipe) => row.sample.id;

export default function SampleBankPage() {
  const query = useSamplesWithRecipe();
  const discard = useBulkDiscardExpiredSamples();
  const remove = useDeleteSample();
  const removal = useConfirmDelete<SampleBank>({
    remove: (sample) => remove.mutateAsync(sample.id),
    title: "Hapus Sampel",
    description: (sample) => `Yakin hapus ${sample.sampleNumber}? Compliance Bank Sampel ≥24j akan terdampak.`,
    confirmLabel: "Ya, Hapus",
    deleted: () => "Sampel dihapus",
    failed: (err) => `Gagal: ${errorMessage(err)}`,
  });
  const [form, setForm] = useState<FormState>({ open: false });
  const [discardOpen, setDiscardOpen] = useState(false);

  const rows = query.data ?? [];
  const now = new Date();
  const stats = sampleStats(
    rows.map((r) => r.sample),
    now,
  );
  const loading = query.isPending && !query.isError;
  const openCreate = () => setForm({ open: true });
  const ready = stats.ready;

  const printLabel = (row: SampleWithRecipe) => {
    // No await before this: the label window opens only inside the click.
    if (!openPrintLabel(sampleLabel(row, new Date()))) toast.error("Popup diblokir browser.");
  };

  const runDiscard = async () => {
    try {
      const { discarded } = await discard.mutateAsync();
      toast.success(`${discarded} sampel dibuang · status DISCARDED`);
    } catch (err) {
      toast.error(`Gagal: ${errorMessage(err)}`);
    }
  };

  return (
    <Screen
      title="Bank Sampel"
      subtitle={sampleSubtitle(loading, stats)}
      breadcrumb={["Compliance", "Bank Sampel"]}
      actions={
        <>
          {ready > 0 && (
            <Button
              variant="secondary"
              className="sb-discard"
              leftIcon={<Trash2 size={14} aria-hidden="true" />}
              aria-label={`Buang semua ${ready} sampel expired`}
              title={`${ready} sampel sudah lewat 24-jam retention — bisa dibuang`}
              onClick={() => setDiscardOpen(true)}
            >
              <span className="sb-lg-text">Buang Expired · {ready}</span>
            </Button>
          )}
          <Button
            leftIcon={<Plus size={14} aria-hidden="true" />}
            aria-label="Simpan Sampel"
            title="Simpan Sampel"
            onClick={openCreate}
          >
            Simpan Sampel
          </Button>
        </>
      }
    >
      <div className="sb-page">
        {query.isError && <ErrorCard title="Gagal memuat data" error={query.error} page />}

        <div className="ui-kpi-grid">
          <KpiCard
            icon={<Vault size={18} />}
            tone="green"
            label="Total Sampel"
            value={String(stats.total)}
            unit="vial"
          />
          <KpiCard
            icon={<FlaskConical size={18} />}
            tone="blue"
            label="Sedang Disimpan"
            value={String(stats.active)}
            unit="aktif"
          />
          <KpiCard
            icon={<Archive size={18} />}
            tone={ready > 0 ? "amber" : "green"}
            className={ready > 0 ? "sb-kpi--warning" : undefined}
            label="Siap Dibuang"
            value={String(ready)}
            unit="vial"
            sub={ready > 0 ? "≥24j sudah lewat" : "Belum ada"}
          />
          <KpiCard
            icon={<History size={18} />}
            tone="purple"
            label="Riwayat Expired"
            value={String(stats.expired)}
            unit="vial"
          />
        </div>

        <ListCard
          title="Daftar Sampel"
          tools={<Pill tone="stone">{stats.total}</Pill>}
          frame={{
            loading,
            // Told by the card above the figures; the list then stands empty.
            error: query.error,
            errorAbove: "empty",
            total: rows.length,
            shown: rows.length,
            skeleton: (
              <ListSkeleton label="Daftar sampel" className="sb-table" head={<SampleHead />} widths={SKELETON_WIDTHS} />
            ),
            empty: {
              icon: <FlaskConical size={22} />,
              title: "Belum ada sampel tersimpan",
              description:
                "Simpan sampel makanan setiap batch produksi untuk audit BGN dan investigasi keamanan pangan.",
              action: <Button onClick={openCreate}>Simpan Sampel Pertama</Button>,
            },
          }}
        >
          <DataTable
            aria-label="Daftar sampel"
            className="sb-table"
            estimateRowHeight={57}
            head={<SampleHead />}
            rows={rows}
            rowKey={sampleKey}
            renderRow={(row) => (
              <SampleRow
                row={row}
                now={now}
                onPrint={() => printLabel(row)}
                onEdit={() => setForm({ open: true, sample: row.sample })}
                onDelete={() => removal.ask(row.sample)}
              />
            )}
          />
        </ListCard>
      </div>

      <SampleFormModal
        open={form.open}
        initialData={form.open ? form.sample : undefined}
        onClose={() => setForm({ open: false })}
      />
      <ConfirmDialog
        open={discardOpen}
        onClose={() => setDiscardOpen(false)}
        onConfirm={runDiscard}
        variant="primary"
        title={`Buang ${ready} sampel expired?`}
        description={`${ready} sampel sudah lewat 24-jam retention period (Juknis §7.1). Status akan di-set DISCARDED + disposedAt = sekarang. Compliance tetap aman karena Bank Sampel ≥24j sudah terlampaui. Sampel STORED yang belum 24j tidak akan terdampak.`}
        confirmLabel={`Ya, Buang ${ready} sampel`}
      />
      {removal.dialog}
    </Screen>
  );
}

function SampleHead() {
  return (
    <tr>
      <th>Sampel #</th>
      <th>Resep</th>
      <th>Disimpan</th>
      <th>Sisa Holding</th>
      <th>Lokasi</th>
      <th>Suhu</th>
      <th>Status</th>
      <RowActionsHead />
    </tr>
  );
}

function SampleRow({
  row,
  now,
  onPrint,
  onEdit,
  onDelete,
}: {
  row: SampleWithRecipe;
  now: Date;
  onPrint: () => void;
  onEdit: () => void;
  onDelete: () => void;
}) {
  const { sample, recipe } = row;
  const holding = holdingCell(sample, now);
  const temp = temperatureCell(sample.storageTemperature);
  const weight = weightLine(sample);
  return (
    <tr className="sb-row" data-sample-id={sample.id}>
      <td className="mono sb-table__number">{sample.sampleNumber}</td>
      <td className="sb-table__recipe">
        <div className="sb-table__main">{recipe?.name ?? "—"}</div>
        {weight && (
          <div className="sb-table__sub" data-testid="sample-weight">
            {weight}
          </div>
        )}
      </td>
      <td className="sb-table__when">{formatWhen(sample.storedAt)}</td>
      <td data-testid="sample-holding">
        {holding ? (
          <Pill tone={holding.tone}>
            <Clock size={12} aria-hidden="true" />
            {holding.text}
          </Pill>
        ) : (
          "—"
        )}
      </td>
      <td>{sample.storageLocation}</td>
      <td data-testid="sample-temp">
        {temp ? (
          <span className={cn("sb-temp", `sb-temp--${temp.tone}`)}>
            <Thermometer size={12} aria-hidden="true" />
            {temp.text}
          </span>
        ) : (
          "—"
        )}
      </td>
      <td>
        <Pill tone={STATUS_TONE[sample.status]}>{STATUS_LABEL[sample.status] ?? sample.status}</Pill>
      </td>
      <RowActions>
        <RowAction
          label="Cetak label sampel"
          title="Cetak label untuk tempel di wadah penyimpanan"
          icon={<Printer size={14} />}
          onClick={onPrint}
        />
        <RowAction label="Edit" icon={<Pencil size={14} />} onClick={onEdit} />
        <RowAction danger label="Hapus" icon={<Trash2 size={14} />} onClick={onDelete} />
      </RowActions>
    </tr>
  );
}
