import { ROLE_LABEL, STAFF_ROLES, getStaff, useUpsertStaff, type Staff } from "@/entities/staff";
import { FormDialog, FormField, FormGrid, FormGridFull, Input, Select, Textarea, useRecordForm } from "@/shared/ui";
import {
  PAYMENT_CHOICES,
  STAFF_FORM_ID,
  STAFF_STATUS_CHOICES,
  buildStaffRecord,
  staffFormDefaults,
  staffFormSchema,
  takenStaffIdMessage,
  type StaffFormValues,
} from "../model";

export interface StaffFormModalProps {
  open: boolean;
  onClose: () => void;
  /** The member to edit; absent means a new member. */
  initialData?: Staff;
}

export function StaffFormModal({ open, onClose, initialData }: StaffFormModalProps) {
  const isEdit = initialData !== undefined;
  const upsert = useUpsertStaff();
  // Every opening starts from the member (or today's start values); a stored draft then replaces them.
  const form = useRecordForm<StaffFormValues>({
    formId: STAFF_FORM_ID,
    open,
    onClose,
    isEdit,
    schema: staffFormSchema,
    defaults: () => staffFormDefaults(initialData),
    source: [initialData],
    draft: true,
    save: async (values) => {
      const taken = isEdit ? null : await takenStaffIdMessage(values.id, (id) => getStaff(id));
      if (taken) return taken;
      await upsert.mutateAsync(buildStaffRecord(values, initialData));
    },
    saved: isEdit ? "Staff diperbarui" : "Staff ditambahkan",
  });
  const {
    register,
    formState: { errors },
  } = form;

  return (
    <FormDialog
      form={form}
      title={isEdit ? "Edit Staff" : "Tambah Staff"}
      description="Anggota tim dapur SPPG"
      size="lg"
    >
      <FormGrid>
        <FormField label="ID Staff" required hint="Format: staff-name" error={errors.id?.message}>
          <Input
            {...register("id")}
            readOnly={isEdit}
            placeholder="staff-budi"
            autoComplete="off"
            className="mono"
            error={!!errors.id}
          />
        </FormField>
        <FormField label="Status" required error={errors.status?.message}>
          <Select {...register("status")}>
            {STAFF_STATUS_CHOICES.map((c) => (
              <option key={c.value} value={c.value}>
                {c.label}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField label="Nama Lengkap" required error={errors.fullName?.message}>
          <Input {...register("fullName")} placeholder="Budi Santoso" autoComplete="off" error={!!errors.fullName} />
        </FormField>
        <FormField label="Panggilan" error={errors.nickname?.message}>
          <Input {...register("nickname")} placeholder="Pak Budi" autoComplete="off" />
        </FormField>
        <FormField label="Peran" required error={errors.role?.message}>
          <Select {...register("role")}>
            {STAFF_ROLES.map((r) => (
              <option key={r} value={r}>
                {ROLE_LABEL[r]}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField label="No. Telepon" required error={errors.phone?.message}>
          <Input
            {...register("phone")}
            type="tel"
            placeholder="08XX-XXXX-XXXX"
            autoComplete="off"
            error={!!errors.phone}
          />
        </FormField>
        <FormField label="WhatsApp" error={errors.whatsapp?.message}>
          <Input {...register("whatsapp")} type="tel" autoComplete="off" />
        </FormField>
        <FormField label="Email" error={errors.email?.message}>
          <Input {...register("email")} type="email" autoComplete="off" error={!!errors.email} />
        </FormField>
        <FormField label="No. KTP" error={errors.ktpNumber?.message}>
          <Input {...register("ktpNumber")} autoComplete="off" />
        </FormField>
        <FormField label="Tanggal Bergabung" required error={errors.joinedAt?.message}>
          <Input {...register("joinedAt")} type="date" error={!!errors.joinedAt} />
        </FormField>
        <FormField label="Gaji Pokok (Rp)" error={errors.basicSalary?.message}>
          <Input
            {...register("basicSalary")}
            type="number"
            inputMode="numeric"
            min={0}
            placeholder="3500000"
            error={!!errors.basicSalary}
          />
        </FormField>
        <FormField label="Sistem Bayar" error={errors.paymentType?.message}>
          <Select {...register("paymentType")}>
            {PAYMENT_CHOICES.map((c) => (
              <option key={c.value} value={c.value}>
                {c.label}
              </option>
            ))}
          </Select>
        </FormField>
        <FormGridFull>
          <FormField label="Alamat" error={errors.address?.message}>
            <Textarea {...register("address")} rows={2} />
          </FormField>
        </FormGridFull>
        <FormGridFull>
          <FormField label="Catatan" error={errors.notes?.message}>
            <Textarea {...register("notes")} rows={2} />
          </FormField>
        </FormGridFull>
      </FormGrid>
    </FormDialog>
  );
}
