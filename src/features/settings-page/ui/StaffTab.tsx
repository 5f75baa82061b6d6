import { useState } from "react";
import { Pencil, Plus, Trash2, Users } from "lucide-react";
import { ROLE_LABEL, useDeleteStaff, useStaffList, type Staff } from "@/entities/staff";
import { StaffFormModal } from "@/features/staff-form";
import { formatDateShort } from "@/shared/lib/format";
import {
  Button,
  Card,
  CardHeading,
  DataTable,
  ListFrame,
  Pill,
  RowAction,
  RowActions,
  RowActionsHead,
  useConfirmDelete,
} from "@/shared/ui";
import { Avatar } from "./parts";

const memberKey = (m: Staff) => m.id;

export function StaffTab() {
  const { data, isPending } = useStaffList();
  // A failed read shows as an empty list.
  const staff = data ?? [];
  const remove = useDeleteStaff();
  const [form, setForm] = useState<{ open: boolean; member?: Staff }>({ open: false });
  const removal = useConfirmDelete<Staff>({
    remove: (member) => remove.mutateAsync(member.id),
    title: "Hapus staff?",
    description: (member) => `Hapus ${member.fullName} dari daftar staff? Aksi ini tidak bisa dibatalkan.`,
    confirmLabel: "Hapus",
    deleted: (member) => `Staff ${member.fullName} dihapus`,
  });

  return (
    <Card className="settings-card">
      <CardHeading title={`${staff.length} staff terdaftar`}>
        <Button leftIcon={<Plus size={14} aria-hidden="true" />} onClick={() => setForm({ open: true })}>
          Tambah Staff
        </Button>
      </CardHeading>
      <p className="settings-muted settings-card__lead">
        v1: tanpa login multi-user · staff list dipakai untuk attendance + assignment
      </p>
      <ListFrame
        loading={isPending}
        errorTitle="Gagal memuat staff"
        total={staff.length}
        shown={staff.length}
        empty={{ icon: <Users size={20} />, title: 'Belum ada staff terdaftar — klik "Tambah Staff"' }}
      >
        <DataTable
          className="settings-staff-table"
          estimateRowHeight={57}
          head={
            <tr>
              <th>Nama</th>
              <th>Peran</th>
              <th>Telepon</th>
              <th>Bergabung</th>
              <th>Status</th>
              <RowActionsHead shown />
            </tr>
          }
          rows={staff}
          rowKey={memberKey}
          renderRow={(m) => (
            <tr data-staff-id={m.id}>
              <td>
                <div className="settings-person settings-person--row">
                  <Avatar name={m.fullName} size={30} />
                  <div className="settings-person__text">
                    <strong>{m.fullName}</strong>
                    {m.email && <span className="settings-muted">{m.email}</span>}
                  </div>
                </div>
              </td>
              <td>
                <Pill tone="gray">{ROLE_LABEL[m.role] ?? m.role}</Pill>
              </td>
              <td className="mono">{m.phone || "—"}</td>
              <td className="mono">{m.joinedAt ? formatDateShort(m.joinedAt) : "—"}</td>
              <td>
                {m.status === "ACTIVE" ? (
                  <Pill tone="green">
                    <span className="settings-dot" aria-hidden="true" />
                    Aktif
                  </Pill>
                ) : (
                  <Pill tone="gray">{m.status}</Pill>
                )}
              </td>
              <RowActions>
                <RowAction
                  label={`Edit ${m.fullName}`}
                  title="Edit"
                  icon={<Pencil size={14} aria-hidden="true" />}
                  onClick={() => setForm({ open: true, member: m })}
                />
                <RowAction
                  danger
                  label={`Hapus ${m.fullName}`}
                  title="Hapus"
                  icon={<Trash2 size={14} aria-hidden="true" />}
                  onClick={() => removal.ask(m)}
                />
              </RowActions>
            </tr>
          )}
        />
      </ListFrame>

      <StaffFormModal
        open={form.open}
        onClose={() => setForm((f) => ({ ...f, open: false }))}
        initialData={form.member}
      />
      {removal.dialog}
    </Card>
  );
}
