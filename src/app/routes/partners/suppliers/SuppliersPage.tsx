import { useMemo, useState } from "react";
import { Check, Leaf, Pencil, Plus, Search, Star, Store, Trash2, Upload } from "lucide-react";
import { qcPassRate, useDeleteSupplier, useSuppliers, type Supplier } from "@/entities/supplier";
import { BulkImportModal, SUPPLIER_IMPORT_CONFIG } from "@/features/bulk-import";
import { SupplierFormModal } from "@/features/supplier-form";
import { SupplierRatingModal } from "@/features/supplier-rating";
import { cn } from "@/shared/lib/cn";
import { formatRupiah } from "@/shared/lib/format";
import { toFixedHalfUp } from "@/shared/lib/round";
import {
  Button,
  Card,
  ChipGroup,
  DataTable,
  ListCard,
  ListSkeleton,
  Pill,
  RowAction,
  RowActions,
  RowActionsHead,
  SearchInput,
  useConfirmDelete,
} from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import {
  SUPPLIER_TABS,
  TAB_LABEL,
  filterSuppliers,
  mandateFigures,
  millions,
  productPills,
  qcTone,
  supplierSubline,
  wholePercent,
  type SupplierTab,
} from "./model";
import "../partners.css";
import { errorMessage } from "@/shared/lib/error-message";

type FormState = { open: false } | { open: true; supplier?: Supplier };

const SKELETON_WIDTHS = [180, 80, 100, 90, 70, 60, 30] as const;

const supplierKey = (s: Supplier) => s.id;

export default function SuppliersPage() {
  const query = useSuppliers();
  const del = useDeleteSupplier();
  const suppliers = useMemo(() => query.data ?? [], [query.data]);
  const mandate = useMemo(() => mandateFigures(suppliers), [suppliers]);
  const [tab, setTab] = useState<SupplierTab>("ALL");
  const [search, setSearch] = useState("");
  const visible = useMemo(() => filterSuppliers(suppliers, tab, search), [suppliers, tab, search]);
  const [form, setForm] = useState<FormState>({ open: false });
  const [importOpen, setImportOpen] = useState(false);
  // The dialog closes either way; a refused delete reports the database's reason.
  const removal = useConfirmDelete<Supplier>({
    remove: (s) => del.mutateAsync(s.id),
    title: "Hapus Supplier",
    description: (s) => `Yakin hapus ${s.name}? Total order ${s.totalOrders} akan tetap di history transaksi.`,
    confirmLabel: "Ya, Hapus",
    deleted: (s) => `${s.name} dihapus`,
    failed: (err) => `Gagal hapus: ${errorMessage(err)}`,
  });
  const [toRate, setToRate] = useState<Supplier | null>(null);

  const loading = query.isPending;
  const ratio = wholePercent(mandate.ratio);
  const localWidth = Math.min(100, Math.max(0, mandate.ratio * 100));
  const subtitle = loading
    ? "Memuat data supplier…"
    : `${mandate.counts.ALL} supplier · ${mandate.counts.LOCAL} UMKM lokal · proporsi UMKM ${ratio}%`;

  const actions = useMemo(
    () => (
      <>
        <Button
          variant="secondary"
          className="partner-import"
          leftIcon={<Upload size={14} aria-hidden="true" />}
          aria-label="Impor supplier dari CSV"
          title="Impor banyak supplier dari CSV"
          onClick={() => setImportOpen(true)}
        >
          Impor CSV
        </Button>
        <Button leftIcon={<Plus size={14} aria-hidden="true" />} onClick={() => setForm({ open: true })}>
          Tambah Supplier
        </Button>
      </>
    ),
    [],
  );

  return (
    <Screen
      title="Supplier & UMKM Lokal"
      subtitle={subtitle}
      breadcrumb={["Mitra", "Supplier & UMKM"]}
      actions={actions}
    >
      <div className="partner-page">
        <Card className="mandate">
          <div className="mandate__head">
            <h3 className="mandate__title">Mandat UMKM Lokal · Juknis 2026 §5.1</h3>
            {mandate.met ? (
              <Pill tone="green">
                <Check size={11} aria-hidden="true" />
                Memenuhi target ≥75%
              </Pill>
            ) : (
              <Pill tone="amber">Di bawah target ≥75%</Pill>
            )}
          </div>
          <div className="mandate__body">
            <div className="mandate__figure">
              <p className="mandate__ratio display num" data-testid="mandate-ratio">
                {ratio}
                <span>%</span>
              </p>
              <p className="mandate__caption">nilai pembelian dari UMKM lokal · target ≥75%</p>
            </div>
            <div className="mandate__split">
              <div className="mandate__bar" data-testid="mandate-bar">
                <div className="mandate__local" style={{ width: `${localWidth}%` }}>
                  {localWidth > 0 && <span>UMKM {ratio}%</span>}
                </div>
                <div className="mandate__rest">
                  <span>Lain {100 - ratio}%</span>
                </div>
              </div>
              <div className="mandate__totals">
                <span data-testid="mandate-total">
                  Total pembelian: <strong>{formatRupiah(mandate.totalSpend)}</strong> ({millions(mandate.totalSpend)})
                </span>
                <span data-testid="mandate-local">
                  UMKM: <strong>{formatRupiah(mandate.localSpend)}</strong> ({millions(mandate.localSpend)})
                </span>
              </div>
            </div>
          </div>
        </Card>

        <ListCard
          tools={
            <>
              <ChipGroup
                label="Filter tipe supplier"
                value={tab}
                onChange={setTab}
                options={SUPPLIER_TABS.map((t) => ({ key: t, label: `${TAB_LABEL[t]} · ${mandate.counts[t]}` }))}
              />
              <SearchInput
                value={search}
                onChange={setSearch}
                placeholder="Cari supplier, kontak…"
                className="partner-list__search partner-list__search--end"
              />
            </>
          }
          frame={{
            loading,
            error: query.error,
            errorTitle: "Gagal memuat data supplier",
            total: suppliers.length,
            shown: visible.length,
            skeleton: (
              <ListSkeleton
                label="Daftar supplier"
                className="partner-table"
                head={<SupplierHead />}
                widths={SKELETON_WIDTHS}
              />
            ),
            empty: {
              icon: <Store size={22} />,
              title: "Belum ada supplier terdaftar",
              description: "Daftarkan supplier UMKM lokal untuk memenuhi target pengadaan minimal 30%.",
              action: (
                <Button leftIcon={<Plus size={14} aria-hidden="true" />} onClick={() => setForm({ open: true })}>
                  Daftarkan Supplier Pertama
                </Button>
              ),
            },
            noMatch: {
              icon: <Search size={22} />,
              title: "Belum ada hasil pencarian",
              description: "Tidak ada supplier cocok dengan filter aktif. Coba ubah pencarian atau tipe.",
            },
          }}
        >
          <DataTable
            aria-label="Daftar supplier"
            className="partner-table"
            estimateRowHeight={64}
            head={<SupplierHead />}
            rows={visible}
            rowKey={supplierKey}
            renderRow={(s) => (
              <SupplierRow
                supplier={s}
                onRate={() => setToRate(s)}
                onEdit={() => setForm({ open: true, supplier: s })}
                onDelete={() => removal.ask(s)}
              />
            )}
          />
        </ListCard>
      </div>

      <SupplierFormModal
        open={form.open}
        initialData={form.open ? form.supplier : undefined}
        onClose={() => setForm({ open: false })}
      />
      {toRate && <SupplierRatingModal open onClose={() => setToRate(null)} supplier={toRate} />}
      <BulkImportModal open={importOpen} onClose={() => setImportOpen(false)} config={SUPPLIER_IMPORT_CONFIG} />
      {removal.dialog}
    </Screen>
  );
}

function SupplierHead() {
  return (
    <tr>
      <th>Supplier</th>
      <th>Produk</th>
      <th className="num">Pesanan</th>
      <th className="num">Total Belanja</th>
      <th>QC Pass</th>
      <th>Skor</th>
      <RowActionsHead />
    </tr>
  );
}

function SupplierRow({
  supplier: s,
  onRate,
  onEdit,
  onDelete,
}: {
  supplier: Supplier;
  onRate: () => void;
  onEdit: () => void;
  onDelete: () => void;
}) {
  const products = productPills(s.productCategories);
  const rate = qcPassRate(s.qcFailCount, s.totalOrders);
  return (
    <tr data-supplier-id={s.id}>
      <td className="partner-table__main">
        <div className="supplier-cell">
          <span className={cn("supplier-cell__leaf", s.isLocalUMKM && "is-local")} aria-hidden="true">
            <Leaf size={14} />
          </span>
          <div>
            <div className="supplier-cell__name">
              <span className="partner-table__name">{s.name}</span>
              {s.isLocalUMKM && <Pill tone="green">UMKM</Pill>}
              {s.status === "WATCH_LIST" && <Pill tone="amber">Investigasi</Pill>}
              {s.status === "BLACKLISTED" && <Pill tone="red">Blacklist</Pill>}
            </div>
            <div className="partner-table__sub">{supplierSubline(s)}</div>
          </div>
        </div>
      </td>
      <td>
        <div className="supplier-products">
          {products.shown.map((p, i) => (
            <Pill key={`${p}-${i}`} tone="gray">
              {p}
            </Pill>
          ))}
          {products.more > 0 && <span className="supplier-products__more">+{products.more}</span>}
        </div>
      </td>
      <td className="num">{s.totalOrders}</td>
      <td className="num">{formatRupiah(s.totalSpend)}</td>
      <td data-testid="qc-pass">
        {rate === null ? (
          "—"
        ) : (
          <div className="qc-pass">
            <strong className={`qc-pass__value qc-pass--${qcTone(rate)}`}>{rate}%</strong>
            <span className="qc-pass__track" aria-hidden="true">
              <span className={`qc-pass__fill qc-pass--${qcTone(rate)}`} style={{ width: `${rate}%` }} />
            </span>
          </div>
        )}
      </td>
      <td>
        <button
          type="button"
          className="supplier-score"
          aria-label={`Beri rating untuk ${s.name}`}
          title="Klik untuk update rating + qcFailCount"
          onClick={onRate}
        >
          <Star size={13} fill="currentColor" aria-hidden="true" />
          <span className="num">{toFixedHalfUp(s.rating, 1)}</span>
        </button>
      </td>
      <RowActions>
        <RowAction
          label={`Edit ${s.name}`}
          title="Edit"
          icon={<Pencil size={14} aria-hidden="true" />}
          onClick={onEdit}
        />
        <RowAction
          danger
          label={`Hapus ${s.name}`}
          title="Hapus"
          icon={<Trash2 size={14} aria-hidden="true" />}
          onClick={onDelete}
        />
      </RowActions>
    </tr>
  );
}
