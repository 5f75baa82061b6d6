import { useMemo, useState } from "react";
import {
  AlertTriangle,
  Check,
  CheckCircle2,
  Pencil,
  Plus,
  School as SchoolIcon,
  Search,
  ShieldAlert,
  Trash2,
  Upload,
  Users,
} from "lucide-react";
import { useDeleteSchool, useSchools, type School } from "@/entities/sekolah";
import { BulkImportModal, SCHOOL_IMPORT_CONFIG } from "@/features/bulk-import";
import { SekolahFormModal } from "@/features/sekolah-form";
import { formatNumber } from "@/shared/lib/format";
import {
  Button,
  DataTable,
  KpiCard,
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
import { distanceCell, filterSchools, oneDecimal, schoolStats, schoolSubline, statusPill, windowCell } from "./model";
import "../partners.css";
import { errorMessage } from "@/shared/lib/error-message";

type FormState = { open: false } | { open: true; school?: School };

const SKELETON_WIDTHS = [180, 120, 80, 90, 70, 60, 30] as const;

const schoolKey = (s: School) => s.id;

export default function SchoolsPage() {
  const query = useSchools();
  const del = useDeleteSchool();
  const schools = useMemo(() => query.data ?? [], [query.data]);
  const stats = useMemo(() => schoolStats(schools), [schools]);
  const [search, setSearch] = useState("");
  const visible = useMemo(() => filterSchools(schools, search), [schools, search]);
  const [form, setForm] = useState<FormState>({ open: false });
  const [importOpen, setImportOpen] = useState(false);
  // The dialog closes either way; a refused delete reports the database's reason.
  const removal = useConfirmDelete<School>({
    remove: (school) => del.mutateAsync(school.id),
    title: "Hapus Sekolah",
    description: (school) => `Apakah Anda yakin ingin menghapus ${school.name}? Tindakan ini tidak dapat dibatalkan.`,
    confirmLabel: "Ya, Hapus",
    deleted: (school) => `${school.name} dihapus`,
    failed: (err) => `Gagal hapus: ${errorMessage(err)}`,
  });

  const loading = query.isPending;
  const subtitle = loading
    ? "Memuat data sekolah…"
    : `${stats.total} sekolah · ${formatNumber(stats.students)} siswa · radius rata-rata ${oneDecimal(stats.meanDistance)} km dari SPPG`;

  const actions = useMemo(
    () => (
      <>
        <Button
          variant="secondary"
          className="partner-import"
          leftIcon={<Upload size={14} aria-hidden="true" />}
          aria-label="Impor sekolah dari CSV"
          title="Impor banyak sekolah dari CSV"
          onClick={() => setImportOpen(true)}
        >
          Impor CSV
        </Button>
        <Button leftIcon={<Plus size={14} aria-hidden="true" />} onClick={() => setForm({ open: true })}>
          Daftarkan Sekolah
        </Button>
      </>
    ),
    [],
  );

  return (
    <Screen title="Sekolah Mitra" subtitle={subtitle} breadcrumb={["Mitra", "Sekolah"]} actions={actions}>
      <div className="partner-page">
        <div className="ui-kpi-grid">
          <KpiCard
            icon={<SchoolIcon size={18} />}
            tone="green"
            label="Sekolah Mitra"
            value={String(stats.total)}
            unit="aktif"
            sub={`${stats.sd} SD · ${stats.smp} SMP · ${stats.smaSmk} SMA/SMK`}
          />
          <KpiCard
            icon={<Users size={18} />}
            tone="blue"
            label="Total Siswa"
            value={formatNumber(stats.students)}
            unit="anak"
            sub="usia 7–14 tahun"
          />
          <KpiCard
            icon={<CheckCircle2 size={18} />}
            tone="green"
            label="Konfirmasi 7-hari"
            value="98.4%"
            sub="✓ ≥ 95% target"
            trend={{ dir: "up", value: "1.2%" }}
          />
          <KpiCard
            icon={<ShieldAlert size={18} />}
            tone="amber"
            label="Investigasi Aktif"
            value={String(stats.investigating)}
            unit="sekolah"
            sub={stats.firstInvestigating ?? "Tidak ada insiden"}
          />
        </div>

        <ListCard
          tools={
            <>
              <SearchInput
                value={search}
                onChange={setSearch}
                placeholder="Cari sekolah, kepsek, kode…"
                className="partner-list__search"
              />
              <div className="partner-list__pills">
                <Pill tone="stone">Semua · {stats.total}</Pill>
                <Pill tone="gray">SD · {stats.sd}</Pill>
                {stats.smp > 0 && <Pill tone="gray">SMP · {stats.smp}</Pill>}
              </div>
            </>
          }
          frame={{
            loading,
            error: query.error,
            errorTitle: "Gagal memuat data sekolah",
            total: schools.length,
            shown: visible.length,
            skeleton: (
              <ListSkeleton
                label="Daftar sekolah"
                className="partner-table"
                head={<SchoolHead />}
                widths={SKELETON_WIDTHS}
              />
            ),
            empty: {
              icon: <SchoolIcon size={22} />,
              title: "Belum ada sekolah terdaftar",
              description: "Daftarkan sekolah penerima manfaat untuk mulai distribusi SORVEL.",
              action: (
                <Button leftIcon={<Plus size={14} aria-hidden="true" />} onClick={() => setForm({ open: true })}>
                  Daftarkan Sekolah Pertama
                </Button>
              ),
            },
            noMatch: {
              icon: <Search size={22} />,
              title: "Belum ada hasil pencarian",
              description: "Tidak ada sekolah cocok dengan filter aktif. Coba ubah pencarian atau status.",
            },
          }}
        >
          <DataTable
            aria-label="Daftar sekolah"
            className="partner-table"
            estimateRowHeight={57}
            head={<SchoolHead />}
            rows={visible}
            rowKey={schoolKey}
            renderRow={(s) => (
              <SchoolRow school={s} onEdit={() => setForm({ open: true, school: s })} onDelete={() => removal.ask(s)} />
            )}
          />
        </ListCard>
      </div>

      <SekolahFormModal
        open={form.open}
        initialData={form.open ? form.school : undefined}
        onClose={() => setForm({ open: false })}
      />
      <BulkImportModal open={importOpen} onClose={() => setImportOpen(false)} config={SCHOOL_IMPORT_CONFIG} />
      {removal.dialog}
    </Screen>
  );
}

function SchoolHead() {
  return (
    <tr>
      <th>Sekolah</th>
      <th>Kepala Sekolah</th>
      <th className="num">Siswa</th>
      <th>Jarak</th>
      <th>Pengiriman</th>
      <th>Status</th>
      <RowActionsHead />
    </tr>
  );
}

function SchoolRow({ school, onEdit, onDelete }: { school: School; onEdit: () => void; onDelete: () => void }) {
  const pill = statusPill(school.status);
  return (
    <tr data-school-id={school.id}>
      <td className="partner-table__main">
        <div className="partner-table__name">{school.name}</div>
        <div className="partner-table__sub">{schoolSubline(school)}</div>
      </td>
      <td>
        <div>{school.contactPersonName}</div>
        <div className="partner-table__sub">{school.contactPhone}</div>
      </td>
      <td className="num partner-table__strong">{formatNumber(school.studentCount)}</td>
      <td className="partner-table__nowrap">{distanceCell(school.distanceFromSppg)}</td>
      <td className="partner-table__nowrap num-tabular">
        {windowCell(school.receivingScheduleStart, school.receivingScheduleEnd)}
      </td>
      <td>
        <Pill tone={pill.tone}>
          {pill.mark === "check" && <Check size={11} aria-hidden="true" />}
          {pill.mark === "alert" && <AlertTriangle size={11} aria-hidden="true" />}
          {pill.label}
        </Pill>
      </td>
      <RowActions>
        <RowAction
          label={`Edit ${school.name}`}
          title="Edit"
          icon={<Pencil size={14} aria-hidden="true" />}
          onClick={onEdit}
        />
        <RowAction
          danger
          label={`Hapus ${school.name}`}
          title="Hapus"
          icon={<Trash2 size={14} aria-hidden="true" />}
          onClick={onDelete}
        />
      </RowActions>
    </tr>
  );
}
