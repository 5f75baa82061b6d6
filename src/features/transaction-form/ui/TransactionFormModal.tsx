import { useEffect } from "react";
import { useSuppliers } from "@/entities/supplier";
import {
  CATEGORY_LABEL,
  PAYMENT_METHODS,
  TXN_CATEGORIES,
  useUpsertTransaction,
  type Transaction,
} from "@/entities/transaction";
import { FormDialog, FormField, FormGrid, FormGridFull, Input, Select, Textarea, useRecordForm } from "@/shared/ui";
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
  const form = useRecordForm<TransactionFormValues>({
    formId: TRANSACTION_FORM_ID,
    open,
    onClose,
    isEdit,
    schema: transactionFormSchema,
    // Each opening starts afresh (new ids for a new transaction); a stored draft then replaces it.
    defaults: () => transactionFormDefaults(initialData),
    source: [initialData],
    draft: true,
    save: async (values) => {
      await upsert.mutateAsync(buildTransactionRecord(values, initialData));
    },
    saved: isEdit ? "Transaksi diperbarui" : "Transaksi dicatat",
  });
  const {
    register,
    getValues,
    setValue,
    formState: { errors },
  } = form;
  // The supplier choices may arrive after the form opened: show the chosen one once they do.
  useEffect(() => {
    if (open && suppliers.length > 0) setValue("supplierId", getValues("supplierId"));
  }, [open, suppliers, setValue, getValues]);

  return (
    <FormDialog
      form={form}
      title={isEdit ? "Edit Transaksi" : "Catat Transaksi"}
      description="Pemasukan atau pengeluaran SPPG"
      size="md"
    >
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
    </FormDialog>
  );
}
