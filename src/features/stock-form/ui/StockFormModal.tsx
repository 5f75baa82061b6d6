import { useState } from "react";
import { useWatch } from "react-hook-form";
import { Link } from "@tanstack/react-router";
import { QrCode } from "lucide-react";
import { useIngredients } from "@/entities/ingredient";
import { getStock, STOCK_STATUSES, useUpsertStock, type IngredientStock } from "@/entities/ingredient-stock";
import { useSuppliers } from "@/entities/supplier";
import { QrScannerModal } from "@/features/qr-scanner";
import { formatNumber } from "@/shared/lib/format";
import {
  FormDialog,
  FormField,
  FormGrid,
  FormGridFull,
  Input,
  Select,
  Textarea,
  toast,
  useRecordForm,
} from "@/shared/ui";
import {
  FORM_PAYMENT_METHODS,
  STOCK_FORM_ID,
  buildStockRecord,
  ingredientFill,
  stockFormDefaults,
  stockFormSchema,
  takenIdMessage,
  totalCostOf,
  type StockFormValues,
} from "../model";

export interface StockFormModalProps {
  open: boolean;
  onClose: () => void;
  initialData?: IngredientStock;
}

export function StockFormModal({ open, onClose, initialData }: StockFormModalProps) {
  const isEdit = initialData !== undefined;
  const { data: ingredients = [], isSuccess: ingredientsLoaded } = useIngredients();
  const { data: suppliers = [] } = useSuppliers();
  const upsert = useUpsertStock();
  const [scannerOpen, setScannerOpen] = useState(false);
  // Every opening starts from the lot (or a fresh id); a stored draft then replaces it.
  const form = useRecordForm<StockFormValues>({
    formId: STOCK_FORM_ID,
    open,
    onClose,
    isEdit,
    schema: stockFormSchema,
    defaults: () => stockFormDefaults(initialData),
    source: [initialData],
    draft: true,
    save: async (values) => {
      const taken = isEdit ? null : await takenIdMessage(values.id, (id) => getStock(id));
      if (taken) return taken;
      await upsert.mutateAsync(buildStockRecord(values, initialData));
    },
    saved: isEdit ? "Stok diperbarui" : "Stok dicatat",
  });
  const {
    register,
    setValue,
    control,
    formState: { errors },
  } = form;

  const [quantity, price] = useWatch({ control, name: ["initialQuantity", "pricePerUnit"] });
  const total = totalCostOf(quantity ?? "", price ?? "");

  const ingredientField = register("ingredientId", {
    // Only the user's own choice fills unit, price and expiry; a reset or draft never does.
    onChange: (e: { target: { value: string } }) => {
      if (isEdit) return;
      const chosen = ingredients.find((i) => i.id === e.target.value);
      if (!chosen) return;
      for (const [field, value] of Object.entries(ingredientFill(chosen, new Date()))) {
        setValue(field as keyof StockFormValues, value as string, { shouldDirty: true, shouldValidate: true });
      }
    },
  });
  const quantityField = register("initialQuantity", {
    onChange: (e: { target: { value: string } }) => {
      if (!isEdit) setValue("remainingQuantity", e.target.value);
    },
  });

  const onScan = (text: string) => {
    setValue("batchNumber", text, { shouldDirty: true, shouldValidate: true });
    toast.success(`No. batch terisi: ${text}`);
  };

  return (
    <>
      <FormDialog
        form={form}
        title={isEdit ? "Edit Stok Bahan" : "Stok Masuk"}
        description="Penerimaan bahan baku dari supplier"
        size="lg"
        className="stock-form"
      >
        <FormGrid>
          <FormField label="ID Stok" required error={errors.id?.message}>
            <Input {...register("id")} readOnly={isEdit} error={!!errors.id} autoComplete="off" className="mono" />
          </FormField>
          <FormField label="No. Batch" required error={errors.batchNumber?.message}>
            <div className="stock-form__with-button">
              <Input
                {...register("batchNumber")}
                placeholder="BR-20260509-001"
                error={!!errors.batchNumber}
                autoComplete="off"
                className="mono"
              />
              <button
                type="button"
                className="stock-form__qr"
                title="Scan QR code lot bahan"
                aria-label="Scan QR code lot bahan"
                onClick={(e) => {
                  e.preventDefault();
                  setScannerOpen(true);
                }}
              >
                <QrCode size={16} aria-hidden="true" />
              </button>
            </div>
          </FormField>
          <FormField label="Bahan" required error={errors.ingredientId?.message}>
            <Select {...ingredientField} error={!!errors.ingredientId}>
              <option value="">— Pilih bahan —</option>
              {ingredients.map((i) => (
                <option key={i.id} value={i.id}>
                  {i.name} ({i.unit})
                </option>
              ))}
            </Select>
            {ingredientsLoaded && ingredients.length === 0 && (
              <span className="stock-form__warn">
                Belum ada bahan di katalog. Tambah bahan dulu sebelum input stok masuk.{" "}
                <Link to="/ingredients" onClick={onClose}>
                  Buka Katalog Bahan
                </Link>
              </span>
            )}
          </FormField>
          <FormField label="Supplier" hint="Opsional, untuk traceability">
            <Select {...register("supplierId")}>
              <option value="">— Pilih supplier —</option>
              {suppliers.map((s) => (
                <option key={s.id} value={s.id}>
                  {s.name}
                  {s.isLocalUMKM ? " · UMKM" : ""}
                </option>
              ))}
            </Select>
          </FormField>
          <FormField label="Status" required error={errors.status?.message}>
            <Select {...register("status")} error={!!errors.status}>
              {STOCK_STATUSES.map((s) => (
                <option key={s} value={s}>
                  {s}
                </option>
              ))}
            </Select>
          </FormField>
          <FormField label="Tanggal Terima" required error={errors.receivedAt?.message}>
            <Input type="date" {...register("receivedAt")} error={!!errors.receivedAt} />
          </FormField>
          <FormField label="Expired" required error={errors.expiryAt?.message}>
            <Input type="date" {...register("expiryAt")} error={!!errors.expiryAt} />
          </FormField>
          <FormField label="Quantity" required error={errors.initialQuantity?.message}>
            <Input type="number" step="0.01" inputMode="decimal" {...quantityField} error={!!errors.initialQuantity} />
          </FormField>
          <FormField label="Unit" required error={errors.unit?.message}>
            <Input {...register("unit")} placeholder="kg / l / butir / pcs" error={!!errors.unit} />
          </FormField>
          <FormField label="Harga / unit (Rp)" required error={errors.pricePerUnit?.message}>
            <Input
              type="number"
              step="1"
              inputMode="numeric"
              placeholder="13500"
              {...register("pricePerUnit")}
              error={!!errors.pricePerUnit}
            />
          </FormField>
          <FormField label="Total Biaya" hint={`${formatNumber(total)} Rp · auto-hitung`}>
            <Input value={formatNumber(total)} readOnly tabIndex={-1} className="num" data-testid="stock-total" />
          </FormField>
          <FormField label="Metode Bayar" error={errors.paymentMethod?.message}>
            <Select {...register("paymentMethod")}>
              <option value="">—</option>
              {FORM_PAYMENT_METHODS.map((m) => (
                <option key={m} value={m}>
                  {m}
                </option>
              ))}
            </Select>
          </FormField>
          <FormField label="No. Referensi">
            <Input {...register("paymentReference")} autoComplete="off" />
          </FormField>
          <FormField label="Lokasi Simpan">
            <Input {...register("storageLocation")} placeholder="Gudang A · Rak 1" />
          </FormField>
          <FormField label="QC Lulus?" hint="Wajib true sebelum produksi">
            <Select {...register("qualityCheckPassed")}>
              <option value="true">Lulus QC</option>
              <option value="false">Gagal QC</option>
            </Select>
          </FormField>
          <FormGridFull>
            <FormField label="Catatan QC" hint="Suhu chiller, kondisi visual, dll">
              <Textarea rows={2} {...register("qcNotes")} />
            </FormField>
          </FormGridFull>
        </FormGrid>
      </FormDialog>
      <QrScannerModal
        open={scannerOpen}
        onClose={() => setScannerOpen(false)}
        onResult={onScan}
        title="Scan QR Lot Bahan"
      />
    </>
  );
}
