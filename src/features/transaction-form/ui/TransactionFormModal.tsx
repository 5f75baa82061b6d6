import { useEffect, useState } from "react";
import { useForm } from "react-hook-form";
import { zodResolver } from "@hookform/resolvers/zod";
import { useSuppliers } from "@/entities/supplier";
import {
  CATEGORY_LABEL,
  PAYMENT_METHODS,
  TXN_CATEGORIES,
  useUpsertTransaction,
  type Transaction,
} from "@/entities/transaction";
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
  TRANSACTION_FORM_ID,
  buildTransactionRecord,
  transactionFormDefaults,
  transactionFormSchema,
  type TransactionFormValues,
} from "../model";

export interface TransactionFormModalProps {
  open: boolean;
  onClose: () => void;
  initialData?: Transaction;
}

export function TransactionFormModal({ open, onClose, initialData }: TransactionFormModalProps) {
  const isEdit = initialData !== undefined;
  const { data: suppliers = [] } = useSuppliers();
  const upsert = useUpsertTransaction();
  const [saving, setSaving] = useState(false);

  const {
    register,
    handleSubmit,
    reset,
    getValues,
    setFocus,
    setValue,
    formState: { errors, isDirty },
  } = useForm<TransactionFormValues>({
    resolver: zodResolver(transactionFormSchema),
    mode: "onBlur",
    defaultValues: transactionFormDefaults(initialData),
  });

  // Each opening starts afresh (new ids for a new transaction); a stored draft then replaces it.
  useEffect(() => {
    if (open) reset(transactionFormDefaults(initialData));
  }, [open, initialData, reset]);
  const clearDraft = useFormDraft<TransactionFormValues>({
    formId: TRANSACTION_FORM_ID,
    open,
    isEdit,
    watch: () => getValues(),
    reset: (values) => reset(values, { keepDefaultValues: true }),
  });
  // The supplier choices may arrive after the form opened: show the chosen one once they do.
  useEffect(() => {
    if (open && suppliers.length > 0) setValue("supplierId", getValues("supplierId"));
  }, [open, suppliers, setValue, getValues]);
  const { wrappedClose, confirmOpen, confirmClose, confirmDiscard } = useDirtyClose({ isDirty, onClose });

  const save = handleSubmit(async (values) => {
    setSaving(true);
    try {
      await upsert.mutateAsync(buildTransactionRecord(values, initialData));
      toast.success(isEdit ? "Transaksi diperbarui" : "Transaksi dicatat");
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
        title={isEdit ? "Edit Transaksi" : "Catat Transaksi"}
        description="Pemasukan atau pengeluaran SPPG"
        size="md"
        footer={<FormActions onCancel={onClose} formId={TRANSACTION_FORM_ID} submitting={saving} />}
      >
        <form id={TRANSACTION_FORM_ID} onSubmit={(e) => void save(e)} noValidate>
          <FormGrid>
            <FormField label="No. Transaksi" required error={errors.transactionNumber?.message}>
              <Input
                {...register("transactionNumber")}
                readOnly={isEdit}
                error={!!errors.transactionNumber}
                autoComplete="off"
                className="mono"
              />
            </FormField>
            <FormField label="Tanggal" required error={errors.date?.message}>
              <Input type="date" {...register("date")} error={!!errors.date} />
            </FormField>
            <FormField label="Tipe" required error={errors.type?.message}>
              <Select {...register("type")} error={!!errors.type}>
                <option value="EXPENSE">Pengeluaran</option>
                <option value="INCOME">Pemasukan</option>
              </Select>
            </FormField>
            <FormField label="Kategori" required error={errors.category?.message}>
              <Select {...register("category")} error={!!errors.category}>
                {TXN_CATEGORIES.map((c) => (
                  <option key={c} value={c}>
                    {CATEGORY_LABEL[c]}
                  </option>
                ))}
              </Select>
            </FormField>
            <FormGridFull>
              <FormField label="Deskripsi" required error={errors.description?.message}>
                <Input
                  {...register("description")}
                  placeholder="Pembelian beras 50 kg — UD Sumber Rejeki"
                  error={!!errors.description}
                  autoComplete="off"
                />
              </FormField>
            </FormGridFull>
            <FormField label="Jumlah (Rp)" required error={errors.amount?.message}>
              <Input
                type="number"
                step="1"
                inputMode="numeric"
                placeholder="5040000"
                {...register("amount")}
                error={!!errors.amount}
              />
            </FormField>
            <FormField label="Metode Bayar" error={errors.paymentMethod?.message}>
              <Select {...register("paymentMethod")}>
                <option value="">—</option>
                {PAYMENT_METHODS.map((m) => (
                  <option key={m} value={m}>
                    {m}
                  </option>
                ))}
              </Select>
            </FormField>
            <FormField label="Supplier (opsional)" hint="Untuk transaksi pembelian bahan">
              <Select {...register("supplierId")}>
                <option value="">—</option>
                {suppliers.map((s) => (
                  <option key={s.id} value={s.id}>
                    {s.name}
                  </option>
                ))}
              </Select>
            </FormField>
            <FormField label="No. Referensi" hint="Bank transfer ref / no. kuitansi">
              <Input {...register("paymentReference")} autoComplete="off" />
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
