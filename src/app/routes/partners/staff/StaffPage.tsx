import { useMemo, useState } from "react";
import { Link } from "@tanstack/react-router";
import { CalendarCheck, ChefHat, Pencil, Plus, Search, ShieldCheck, Trash2, Truck, Users } from "lucide-react";
import { ROLE_LABEL, useDeleteStaff, useStaffList, type Staff } from "@/entities/staff";
import { StaffFormModal } from "@/features/staff-form";
import { ROUTES } from "@/shared/constants";
import {
  Button,
  DataTable,
  KpiCard,
  ListCard,
  Pill,
  RowAction,
  RowActions,
  RowActionsHead,
  SearchInput,
  useConfirmDelete,
  type KpiCardProps,
} from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { STAFF_STATUS_PILL, filterStaff, joinedCell, salaryCell, staffSubtitle, staffTiles } from "./model";
import "./staff.css";
import { errorMessage } from "@/shared/lib/error-message";

const NO_STAFF: Staff[] = [];

const TILE_LOOK: { icon: KpiCardProps["icon"]; tone: KpiCardProps["tone"] }[] = [
  { icon: <Users size={18} />, tone: "green" },
  { icon: <ChefHat size={18} />, tone: "amber" },
  { icon: <ShieldCheck size={18} />, tone: "blue" },
  { icon: <Truck size={18} />, tone: "muted" },
];

const staffKey = (s: Staff) => s.id;

export default function StaffPage() {
  const q = useStaffList();
  const staff = q.data ?? NO_STAFF;
  const [query, setQuery] = useState("");
  const visible = useMemo(() => filterStaff(staff, query), [staff, query]);
  const tiles = staffTiles(staff);

  const [form, setForm] = useState<{ open: boolean; member?: Staff }>({ open: false });
  const remove = useDeleteStaff();
  // A refusal (a member still named by attendance or transactions) gets this screen's wording.
  const removal = useConfirmDelete<Staff>({
    remove: (member) => remove.mutateAsync(member.id),
    title: "Hapus Staff",
    description: (member) => `Yakin hapus ${member.fullName}?`,
    confirmLabel: "Ya, Hapus",
    deleted: (member) => `${member.fullName} dihapus`,
    failed: (err) => `Gagal hapus: ${errorMessage(err)}`,
  });

  const actions = useMemo(
    () => (
      <>
        <Link
          to={ROUTES.attendance}
          className="ui-btn ui-btn--secondary ui-btn--sm"
          title="Buka halaman absensi harian + shift assignment"
        >
          <CalendarCheck size={14} aria-hidden="true" />
          Absensi & Shift
        </Link>
        <Button leftIcon={<Plus size={14} aria-hidden="true" />} onClick={() => setForm({ open: true })}>
          Tambah Staff
        </Button>
      </>
    ),
    [setForm],
  );

  return (
    <Screen
      title="Tim & Shift"
      subtitle={q.isPending ? "Memuat data tim…" : staffSubtitle(staff)}
      breadcrumb={["Mitra", "Tim & Shift"]}
      actions={actions}
    >
      <div className="staff-page">
        <div className="ui-kpi-grid">
          {tiles.map((tile, i) => (
            <KpiCard
              key={tile.label}
              icon={TILE_LOOK[i].icon}
              tone={TILE_LOOK[i].tone}
              label={tile.label}
              value={String(tile.count)}
              unit="orang"
              sub={tile.sub ?? undefined}
            />
          ))}
        </div>

        <ListCard
          title="Daftar Tim"
          tools={
            <>
              <SearchInput
                value={query}
                onChange={setQuery}
                placeholder="Cari nama atau peran…"
                className="staff-search"
              />
              <Pill tone="stone">{staff.length}</Pill>
            </>
          }
          frame={{
            loading: q.isPending,
            error: q.error,
            errorTitle: "Gagal memuat tim",
            total: staff.length,
            shown: visible.length,
            empty: {
              icon: <Users size={22} />,
              title: "Belum ada staff terdaftar",
              description: "Tambahkan tim dapur, distribusi, dan QC untuk mulai operasional.",
              action: <Button onClick={() => setForm({ open: true })}>Tambah Staff Pertama</Button>,
            },
            noMatch: {
              icon: <Search size={22} />,
              title: "Belum ada hasil pencarian",
              description: "Tidak ada staff cocok dengan filter aktif. Coba ubah pencarian atau peran.",
            },
          }}
        >
          <DataTable
            className="staff-table"
            estimateRowHeight={57}
            head={
              <tr>
                <th>Nama</th>
                <th>Peran</th>
                <th>Telepon</th>
                <th>Bergabung</th>
                <th className="num">Gaji Pokok</th>
                <th>Status</th>
                <RowActionsHead />
              </tr>
            }
            rows={visible}
            rowKey={staffKey}
            renderRow={(s) => {
              const status = STAFF_STATUS_PILL[s.status] ?? { label: s.status, tone: "gray" as const };
              return (
                <tr data-staff-id={s.id}>
                  <td>
                    <div className="staff-name">
                      {s.fullName}
                      {s.nickname && <span className="staff-nick"> ({s.nickname})</span>}
                    </div>
                    <div className="mono staff-id">{s.id}</div>
                  </td>
                  <td>
                    <Pill tone="gray">{ROLE_LABEL[s.role] ?? s.role}</Pill>
                  </td>
                  <td className="staff-phone">{s.phone}</td>
                  <td className="staff-joined">{joinedCell(s.joinedAt)}</td>
                  <td className="num" data-cell="salary">
                    {salaryCell(s.basicSalary)}
                  </td>
                  <td>
                    <Pill tone={status.tone}>{status.label}</Pill>
                  </td>
                  <RowActions>
                    <RowAction
                      label={`Edit ${s.fullName}`}
                      title="Edit"
                      icon={<Pencil size={14} aria-hidden="true" />}
                      onClick={() => setForm({ open: true, member: s })}
                    />
                    <RowAction
                      danger
                      label={`Hapus ${s.fullName}`}
                      title="Hapus"
                      icon={<Trash2 size={14} aria-hidden="true" />}
                      onClick={() => removal.ask(s)}
                    />
                  </RowActions>
                </tr>
              );
            }}
          />
        </ListCard>
      </div>

      <StaffFormModal
        open={form.open}
        initialData={form.member}
        onClose={() => setForm((f) => ({ ...f, open: false }))}
      />
      {removal.dialog}
    </Screen>
  );
}
