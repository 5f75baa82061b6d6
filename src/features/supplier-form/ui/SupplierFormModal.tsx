import { useEffect, useState } from "react";
import { useForm } from "react-hook-form";
import { zodResolver } from "@hookform/resolvers/zod";
import {
  PAYMENT_METHODS,
  SUPPLIER_STATUSES,
  SUPPLIER_TYPES,
  getSupplier,
  useUpsertSupplier,
  type Supplier,
} from "@/entities/supplier";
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
  SUPPLIER_FORM_ID,
  buildSupplierRecord,
  newSupplierValues,
  supplierFormSchema,
  takenSupplierIdMessage,
  valuesFromSupplier,
  type SupplierFormValues,
} from "../model";

export interface SupplierFormModalProps {
  open: boolean;
  onClose: () => void;
  /** Present: edit this supplier. */
  initialData?: Supplier;
}

export function SupplierFormModal({ open, onClose, initialData }: SupplierFormModalProps) {
  const isEdit = initialData !== undefined;
  const upsert = useUpsertSupplier();
  const [saving, setSaving] = useState(false);
  const {
    register,
    handleSubmit,
    reset,
    getValues,
    setFocus,
    formState: { errors, isDirty },
  } = useForm<SupplierFormValues>({
    resolver: zodResolver(supplierFormSchema),
    mode: "onBlur",
    defaultValues: initialData ? valuesFromSupplier(initialData) : newSupplierValues(),
  });

  useEffect(() => {
    if (open) reset(initialData ? valuesFromSupplier(initialData) : newSupplierValues());
  }, [open, initialData, reset]);
  const clearDraft = useFormDraft<SupplierFormValues>({
    formId: SUPPLIER_FORM_ID,
    open,
    isEdit,
    watch: () => getValues(),
    reset: (v) => reset({ ...newSupplierValues(), ...v }, { keepDefaultValues: true }),
  });
  const { wrappedClose, confirmOpen, confirmClose, confirmDiscard } = useDirtyClose({ isDirty, onClose });

  const save = handleSubmit(async (values) => {
    setSaving(true);
    try {
      if (!isEdit) {
        const taken = await takenSupplierIdMessage(values.id, (id) => getSupplier(id));
        if (taken) {
          toast.error(taken);
          return;
        }
      }
      await upsert.mutateAsync(buildSupplierRecord(values, initialData));
      toast.success(isEdit ? "Supplier diperbarui" : "Supplier ditambahkan");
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
        size="lg"
        title={isEdit ? "Edit Supplier" : "Tambah Supplier"}
        description="Mitra pengadaan bahan baku SPPG"
        footer={<FormActions onCancel={onClose} formId={SUPPLIER_FORM_ID} submitting={saving} />}
      >
        <form id={SUPPLIER_FORM_ID} onSubmit={(e) => void save(e)} noValidate>
          <FormGrid>
            <FormField label="ID Supplier" required hint="Format: SUP-XXX" error={errors.id?.message}>
              <Input
                {...register("id")}
                readOnly={isEdit}
                placeholder="SUP-008"
                autoComplete="off"
                className="mono"
                error={!!errors.id}
              />
            </FormField>
            <FormField label="Status" required>
              <Select {...register("status")}>
                {SUPPLIER_STATUSES.map((s) => (
                  <option key={s} value={s}>
                    {s}
                  </option>
                ))}
              </Select>
            </FormField>
            <FormGridFull>
              <FormField label="Nama Supplier" required error={errors.name?.message}>
                <Input {...register("name")} placeholder="UD Sayur Segar Tapak Tuan" error={!!errors.name} />
              </FormField>
            </FormGridFull>
            <FormField label="Jenis" required>
              <Select {...register("type")}>
                {SUPPLIER_TYPES.map((t) => (
                  <option key={t} value={t}>
                    {t}
                  </option>
                ))}
              </Select>
            </FormField>
            <FormField label="UMKM Lokal?" hint="Kontribusi ke Juknis ≥75%">
              <Select {...register("isLocalUMKM")}>
                <option value="true">Ya</option>
                <option value="false">Bukan</option>
              </Select>
            </FormField>
            <FormField label="Nama Kontak" required error={errors.contactPersonName?.message}>
              <Input {...register("contactPersonName")} placeholder="Pak Darmawan" error={!!errors.contactPersonName} />
            </FormField>
            <FormField label="No. Telepon" required error={errors.contactPhone?.message}>
              <Input type="tel" {...register("contactPhone")} placeholder="0852-xxxx-xxxx" error={!!errors.contactPhone} />
            </FormField>
            <FormField label="WhatsApp">
              <Input type="tel" {...register("whatsappNumber")} />
            </FormField>
            <FormField label="Email" error={errors.contactEmail?.message}>
              <Input type="email" {...register("contactEmail")} error={!!errors.contactEmail} />
            </FormField>
            <FormGridFull>
              <FormField label="Alamat" required error={errors.address?.message}>
                <Textarea rows={2} {...register("address")} error={!!errors.address} />
              </FormField>
            </FormGridFull>
            <FormField label="Kota">
              <Input {...register("city")} />
            </FormField>
            {/* A negative distance is named by the invalid-field toast only. */}
            <FormField label="Jarak dari SPPG (km)">
              <Input
                type="number"
                min={0}
                step={0.1}
                inputMode="decimal"
                {...register("distanceFromSppg")}
                error={!!errors.distanceFromSppg}
              />
            </FormField>
            <FormGridFull>
              <FormField label="Produk yang Disediakan" hint="Pisahkan dengan koma, contoh: Bayam, Kangkung, Wortel">
                <Input {...register("productCategories")} placeholder="Bayam, Kangkung" />
              </FormField>
            </FormGridFull>
            <FormField label="Termin Bayar">
              <Input {...register("paymentTerms")} placeholder="COD, NET 7, NET 30" />
            </FormField>
            <FormField label="Metode Bayar Preferensi">
              <Select {...register("preferredPaymentMethod")}>
                <option value="">—</option>
                {PAYMENT_METHODS.map((m) => (
                  <option key={m} value={m}>
                    {m}
                  </option>
                ))}
              </Select>
            </FormField>
            <FormGridFull>
              <FormField label="Catatan">
                <Textarea rows={2} {...register("notes")} />
              </FormField>
            </FormGridFull>
          </FormGrid>
        </form>
      </Modal>
      <DirtyCloseDialog confirmOpen={confirmOpen} confirmClose={confirmClose} confirmDiscard={confirmDiscard} />
    </>
  );
}
