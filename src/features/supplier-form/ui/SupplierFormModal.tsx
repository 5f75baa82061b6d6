import {
  PAYMENT_METHODS,
  SUPPLIER_STATUSES,
  SUPPLIER_TYPES,
  getSupplier,
  useUpsertSupplier,
  type Supplier,
} from "@/entities/supplier";
import { FormDialog, FormField, FormGrid, FormGridFull, Input, Select, Textarea, useRecordForm } from "@/shared/ui";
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
  const form = useRecordForm<SupplierFormValues>({
    formId: SUPPLIER_FORM_ID,
    open,
    onClose,
    isEdit,
    schema: supplierFormSchema,
    defaults: () => (initialData ? valuesFromSupplier(initialData) : newSupplierValues()),
    source: [initialData],
    draft: true,
    save: async (values) => {
      const taken = isEdit ? null : await takenSupplierIdMessage(values.id, (id) => getSupplier(id));
      if (taken) return taken;
      await upsert.mutateAsync(buildSupplierRecord(values, initialData));
    },
    saved: isEdit ? "Supplier diperbarui" : "Supplier ditambahkan",
  });
  const {
    register,
    formState: { errors },
  } = form;

  return (
    <FormDialog
      form={form}
      size="lg"
      title={isEdit ? "Edit Supplier" : "Tambah Supplier"}
      description="Mitra pengadaan bahan baku SPPG"
    >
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
    </FormDialog>
  );
}
