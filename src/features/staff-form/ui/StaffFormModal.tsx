import { useEffect, useState } from "react";
import { useForm } from "react-hook-form";
import { zodResolver } from "@hookform/resolvers/zod";
import { ROLE_LABEL, STAFF_ROLES, getStaff, useUpsertStaff, type Staff } from "@/entities/staff";
import {
  DirtyCloseDialog,
  FormActions,
  FormField,
  FormGrid,
  FormGridFull,
  Input,
  Modal,
  Select,
  Textarea,
  focusFirstError,
  humanizeError,
  toast,
  useDirtyClose,
  useFormDraft,
} from "@/shared/ui";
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
  const [saving, setSaving] = useState(false);
  const {
    register,
    handleSubmit,
    reset,
    getValues,
    setFocus,
    formState: { errors, isDirty },
  } = useForm<StaffFormValues>({
    resolver: zodResolver(staffFormSchema),
    mode: "onBlur",
    defaultValues: staffFormDefaults(initialData),
  });

  // Every opening starts from the member (or today's start values); a stored draft then replaces them.
  useEffect(() => {
    if (open) reset(staffFormDefaults(initialData));
  }, [open, initialData, reset]);
  const clearDraft = useFormDraft<StaffFormValues>({
    formId: STAFF_FORM_ID,
    open,
    isEdit,
    watch: () => getValues(),
    reset: (values) => reset({ ...staffFormDefaults(undefined), ...values }, { keepDefaultValues: true }),
  });
  const { wrappedClose, confirmOpen, confirmClose, confirmDiscard } = useDirtyClose({ isDirty, onClose });

  const save = handleSubmit(async (values) => {
    setSaving(true);
    try {
      if (!isEdit) {
        const taken = await takenStaffIdMessage(values.id, (id) => getStaff(id));
        if (taken) {
          toast.error(taken);
          return;
        }
      }
      await upsert.mutateAsync(buildStaffRecord(values, initialData));
      toast.success(isEdit ? "Staff diperbarui" : "Staff ditambahkan");
      clearDraft();
      onClose();
    } catch (err) {
      toast.error(humanizeError(err));
    } finally {
      setSaving(false);
    }
  }, focusFirstError(setFocus));

  return (
    <>
      <Modal
        open={open}
        onClose={saving ? () => undefined : wrappedClose}
        title={isEdit ? "Edit Staff" : "Tambah Staff"}
        description="Anggota tim dapur SPPG"
        size="lg"
        footer={<FormActions onCancel={onClose} formId={STAFF_FORM_ID} submitting={saving} />}
      >
        <form id={STAFF_FORM_ID} onSubmit={(e) => void save(e)} noValidate>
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
              <Input {...register("phone")} type="tel" placeholder="08XX-XXXX-XXXX" autoComplete="off" error={!!errors.phone} />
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
        </form>
      </Modal>
      <DirtyCloseDialog confirmOpen={confirmOpen} confirmClose={confirmClose} confirmDiscard={confirmDiscard} />
    </>
  );
}
