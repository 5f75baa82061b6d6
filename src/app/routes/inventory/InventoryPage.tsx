import { useMemo, useState } from "react";
import { Link } from "@tanstack/react-router";
import { format } from "date-fns";
import { id as localeId } from "date-fns/locale";
import {
  AlertTriangle,
  ChevronRight,
  Package,
  Pencil,
  Plus,
  Search,
  Trash2,
  TrendingDown,
  Upload,
  Wallet,
} from "lucide-react";
import { CATEGORY_LABEL } from "@/entities/ingredient";
import {
  expiryTone,
  useDeleteStock,
  useStocksWithRefs,
  type IngredientStock,
  type StockWithRefs,
} from "@/entities/ingredient-stock";
// The screen imports its actions only; its forms load once the list has drawn.
import { useStockActions } from "@/features/stock-form/lib/actions";
import { cn } from "@/shared/lib/cn";
import {
  BulkActionBar,
  Button,
  ConfirmDialog,
  DataTable,
  KpiCard,
  lazyDialog,
  ListCard,
  ListSkeleton,
  Pill,
  ROW_ACTION_CLASS,
  RowAction,
  RowActions,
  RowActionsHead,
  SearchInput,
  toast,
  useBulkSelection,
  useConfirmDelete,
} from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { EXPIRY_BADGE, deriveStats, expiryCell, filterLots, lotSearchTexts, remainingShare } from "./model";
import "./inventory.css";
import { errorMessage } from "@/shared/lib/error-message";

const TONE_PILL = { red: "red", amber: "amber", green: "green" } as const;

const StockFormModal = lazyDialog(() => import("@/features/stock-form").then((m) => m.StockFormModal));
const StockImportModal = lazyDialog<{ open: boolean; onClose: () => void }>(() =>
  import("@/features/bulk-import").then(
    ({ BulkImportModal, STOCK_IMPORT_CONFIG }) =>
      function StockImportModal(props: { open: boolean; onClose: () => void }) {
        return <BulkImportModal {...props} config={STOCK_IMPORT_CONFIG} />;
      },
  ),
);
const lotKey = (row: StockWithRefs) => row.stock.id;

export default function InventoryPage() {
  const { data, isLoading, error } = useStocksWithRefs();
  const rows = useMemo(() => data ?? [], [data]);
  const now = new Date();
  const stats = deriveStats(rows, now);

  const [query, setQuery] = useState("");
  const [form, setForm] = useState<{ open: boolean; lot?: IngredientStock }>({ open: false });
  const [importOpen, setImportOpen] = useState(false);
  const [bulkOpen, setBulkOpen] = useState(false);
  const selection = useBulkSelection();
  const deleteStock = useDeleteStock();
  const removal = useConfirmDelete<IngredientStock>({
    remove: (lot) => deleteStock.mutateAsync(lot.id),
    title: "Hapus Stok",
    description: (lot) => `Yakin hapus batch ${lot.batchNumber}? Tindakan ini tidak dapat dibatalkan.`,
    confirmLabel: "Ya, Hapus",
    deleted: () => "Stok dihapus",
    failed: (err) => `Gagal: ${errorMessage(err)}`,
  });
  const { bulkDelete } = useStockActions();

  const texts = useMemo(() => lotSearchTexts(rows), [rows]);
  const visible = useMemo(() => filterLots(rows, query, texts), [rows, query, texts]);
  const visibleIds = visible.map((r) => r.stock.id);
  const allVisibleSelected = visibleIds.length > 0 && visibleIds.every((id) => selection.isSelected(id));
  const trimmed = query.trim();
  const activeCount = stats.active;

  const subtitle = isLoading
    ? "Memuat data stok…"
    : `${stats.active} batch aktif · ${stats.expiring} mendekati expired · tracking lot per supplier`;

  const actions = useMemo(
    () => (
      <>
        <Button
          variant="secondary"
          leftIcon={<Upload size={14} aria-hidden="true" />}
          title="Impor banyak baris penerimaan stok dari CSV (batch, expiry, supplier, dll)"
          onClick={() => setImportOpen(true)}
        >
          Impor Stok
        </Button>
        <Button leftIcon={<Plus size={14} aria-hidden="true" />} onClick={() => setForm({ open: true })}>
          Stok Masuk
        </Button>
      </>
    ),
    [],
  );

  const runBulkDelete = async () => {
    const ids = [...selection.selected];
    const result = await bulkDelete(ids);
    toast.success(`${result.ok}/${result.total} batch dihapus.`);
    selection.clear();
  };

  return (
    <Screen title="Stok Bahan" subtitle={subtitle} breadcrumb={["Operasional", "Stok Bahan"]} actions={actions}>
      <div className="stock-page">
        <div className="ui-kpi-grid">
          <KpiCard
            icon={<Package size={18} />}
            tone="green"
            label="Total Batch Aktif"
            value={String(stats.active)}
            unit="batch"
          />
          <KpiCard
            icon={<AlertTriangle size={18} />}
            tone="amber"
            label="Mendekati Expired"
            value={String(stats.expiring)}
            unit="batch"
            sub={stats.expiringNames}
          />
          <KpiCard
            icon={<TrendingDown size={18} />}
            tone="muted"
            label="Stok Rendah"
            value="—"
            unit="bahan"
            sub="butuh modul reorder"
          />
          <KpiCard
            icon={<Wallet size={18} />}
            tone="blue"
            label="Nilai Stok"
            value={stats.value}
            unit="jt Rp"
            sub={stats.valueSub}
          />
        </div>

        <ListCard
          tools={
            <>
              <SearchInput
                value={query}
                onChange={setQuery}
                placeholder="Cari bahan, supplier, lot/batch…"
                label="Cari stok"
                className="stock-search"
              />
              <Pill tone="stone">{visible.length} batch</Pill>
            </>
          }
          under={
            <BulkActionBar count={selection.count} onClear={selection.clear} label="batch dipilih">
              <Button
                variant="danger-ghost"
                leftIcon={<Trash2 size={14} aria-hidden="true" />}
                onClick={() => setBulkOpen(true)}
              >
                Hapus
              </Button>
            </BulkActionBar>
          }
          frame={{
            loading: isLoading,
            error,
            errorTitle: "Gagal memuat stok",
            total: activeCount,
            shown: visible.length,
            skeleton: <ListSkeleton height={44} />,
            empty: {
              icon: <Package size={22} />,
              title: "Belum ada batch stok aktif",
              description: "Mulai dengan menambah batch bahan baku pertama untuk operasional dapur.",
              action: <Button onClick={() => setForm({ open: true })}>Tambah Batch Pertama</Button>,
            },
            noMatch: {
              icon: <Search size={22} />,
              title: "Tidak ada hasil",
              description: `Tidak ada batch stok yang cocok dengan "${trimmed}".`,
              action: (
                <Button variant="secondary" onClick={() => setQuery("")}>
                  Reset pencarian
                </Button>
              ),
            },
          }}
        >
          <DataTable
            className="stock-table"
            aria-label="Daftar batch stok"
            estimateRowHeight={58}
            head={
              <tr>
                <th className="stock-table__check">
                  <input
                    type="checkbox"
                    aria-label="Pilih semua batch yang tampil"
                    checked={allVisibleSelected}
                    onChange={() => selection.toggleAll(visibleIds)}
                  />
                </th>
                <th>Bahan</th>
                <th>Batch</th>
                <th>Stok</th>
                <th>Supplier</th>
                <th>Expired</th>
                <th>Lokasi</th>
                <th>Status</th>
                <RowActionsHead />
              </tr>
            }
            rows={visible}
            rowKey={lotKey}
            renderRow={(row) => (
              <StockRow
                row={row}
                now={now}
                selected={selection.isSelected(row.stock.id)}
                onToggle={() => selection.toggle(row.stock.id)}
                onEdit={() => setForm({ open: true, lot: row.stock })}
                onDelete={() => removal.ask(row.stock)}
              />
            )}
          />
        </ListCard>
      </div>

      <StockFormModal open={form.open} initialData={form.lot} onClose={() => setForm((f) => ({ ...f, open: false }))} />
      <StockImportModal open={importOpen} onClose={() => setImportOpen(false)} />
      {removal.dialog}
      <ConfirmDialog
        open={bulkOpen}
        onClose={() => setBulkOpen(false)}
        title={`Hapus ${selection.count} batch stok?`}
        description="Semua batch yang dipilih akan dihapus permanen. Tindakan ini tidak dapat dibatalkan. Audit log akan mencatat penghapusan."
        confirmLabel={`Ya, Hapus ${selection.count} batch`}
        onConfirm={runBulkDelete}
      />
    </Screen>
  );
}

function StockRow({
  row,
  now,
  selected,
  onToggle,
  onEdit,
  onDelete,
}: {
  row: StockWithRefs;
  now: Date;
  selected: boolean;
  onToggle: () => void;
  onEdit: () => void;
  onDelete: () => void;
}) {
  const { stock, ingredient, supplier } = row;
  const cell = expiryCell(stock.expiryAt, now);
  const tone = expiryTone(stock.expiryAt, now);
  return (
    <tr className={cn(selected && "is-selected")} data-lot-id={stock.id}>
      <td className="stock-table__check">
        <input type="checkbox" aria-label={`Pilih batch ${stock.batchNumber}`} checked={selected} onChange={onToggle} />
      </td>
      <td>
        <div className="stock-cell__main">{ingredient?.name ?? "?"}</div>
        <div className="stock-cell__sub">
          {ingredient ? (CATEGORY_LABEL[ingredient.category] ?? ingredient.category) : "—"}
        </div>
      </td>
      <td className="mono stock-cell__line">{stock.batchNumber}</td>
      <td>
        <div className="stock-cell__main num">
          {stock.remainingQuantity} {stock.unit}
        </div>
        <div className="stock-bar" aria-hidden="true">
          <div className="stock-bar__fill" style={{ width: `${remainingShare(stock)}%` }} />
        </div>
      </td>
      <td>
        <div className="stock-cell__main">{supplier?.name ?? "—"}</div>
        {supplier?.isLocalUMKM && <Pill tone="green">UMKM</Pill>}
      </td>
      <td className={cn("stock-expiry", `stock-expiry--${cell.tone}`)} data-testid="expiry-cell">
        <div className="stock-cell__main">{format(stock.expiryAt, "d MMM yyyy", { locale: localeId })}</div>
        <div className="stock-cell__sub">{cell.text}</div>
      </td>
      <td className="stock-cell__line">{stock.storageLocation ?? "—"}</td>
      <td>
        <Pill tone={TONE_PILL[tone]}>{EXPIRY_BADGE[tone]}</Pill>
      </td>
      <RowActions>
        <RowAction
          label={`Edit ${stock.batchNumber}`}
          title="Edit"
          icon={<Pencil size={14} aria-hidden="true" />}
          onClick={onEdit}
        />
        <RowAction
          danger
          label={`Hapus ${stock.batchNumber}`}
          title="Hapus"
          icon={<Trash2 size={14} aria-hidden="true" />}
          onClick={onDelete}
        />
        <Link
          to="/inventory/$id"
          params={{ id: stock.id }}
          className={ROW_ACTION_CLASS}
          aria-label={`Detail ${stock.batchNumber}`}
          title="Detail"
        >
          <ChevronRight size={14} aria-hidden="true" />
        </Link>
      </RowActions>
    </tr>
  );
}
