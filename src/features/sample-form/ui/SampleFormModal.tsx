import { useState } from "react";
import { useWatch } from "react-hook-form";
import { QrCode } from "lucide-react";
import { useBatchesWithRecipe } from "@/entities/production-batch";
import { useRecipes } from "@/entities/recipe";
import { SAMPLE_STATUSES, getSample, useUpsertSample, type SampleBank } from "@/entities/sample-bank";
import { QrScannerModal } from "@/features/qr-scanner";
import {
  FormDialog,
  FormField,
  FormGrid,
  FormGridFull,
  INVALID_INPUT,
  Input,
  Select,
  Textarea,
  toast,
  useRecordForm,
} from "@/shared/ui";
import {
  SAMPLE_FORM_ID,
  buildSampleRecord,
  findScannedBatch,
  retentionEnd,
  sampleFormDefaults,
  sampleFormSchema,
  saveSample,
  type SampleFormValues,
} from "../model";

export interface SampleFormModalProps {
  open: boolean;
  onClose: () => void;
  /** Present: edit this sample. */
  initialData?: SampleBank;
}

export function SampleFormModal({ open, onClose, initialData }: SampleFormModalProps) {
  const isEdit = initialData !== undefined;
  const { data: batchRows = [] } = useBatchesWithRecipe();
  const { data: recipes = [] } = useRecipes();
  const upsert = useUpsertSample();
  const [scannerOpen, setScannerOpen] = useState(false);

  // Every opening takes fresh defaults (new ids, now) or the record; a stored draft then replaces them.
  const form = useRecordForm<SampleFormValues>({
    formId: SAMPLE_FORM_ID,
    open,
    onClose,
    isEdit,
    schema: sampleFormSchema,
    defaults: () => sampleFormDefaults(initialData),
    source: [initialData],
    draft: true,
    save: (values) =>
      saveSample(
        buildSampleRecord(values, initialData, new Date()),
        isEdit,
        (id) => getSample(id),
        (record) => upsert.mutateAsync(record),
      ),
    saved: isEdit ? "Sampel diperbarui" : "Sampel disimpan",
  });
  const {
    register,
    setValue,
    control,
    formState: { errors },
  } = form;

  const [batchId, recipeId] = useWatch({ control, name: ["batchId", "recipeId"] });

  const fillRecipeFrom = (id: string) => {
    if (isEdit) return;
    const row = batchRows.find((r) => r.batch.id === id);
    if (row) setValue("recipeId", row.batch.recipeId, { shouldDirty: true, shouldValidate: true });
  };

  const batchField = register("batchId", {
    onChange: (e: { target: { value: string } }) => fillRecipeFrom(e.target.value),
  });
  const storedAtField = register("storedAt", {
    onChange: (e: { target: { value: string } }) => {
      if (isEdit || e.target.value === "") return;
      setValue("expiresAt", retentionEnd(e.target.value), { shouldDirty: true, shouldValidate: true });
    },
  });

  const onScan = (text: string) => {
    const batch = findScannedBatch(
      text,
      batchRows.map((r) => r.batch),
    );
    if (!batch) {
      toast.error(`Batch "${text.trim()}" tidak ditemukan di list produksi.`);
      return;
    }
    setValue("batchId", batch.id, { shouldDirty: true, shouldValidate: true });
    fillRecipeFrom(batch.id);
    toast.success(`Batch terpilih: ${batch.batchNumber}`);
  };

  const batchKnown = batchId === "" || batchRows.some((r) => r.batch.id === batchId);
  const recipeKnown = recipeId === "" || recipes.some((r) => r.id === recipeId);

  return (
    <>
      <FormDialog
        form={form}
        title={isEdit ? "Edit Sampel" : "Simpan Sampel"}
        description="Bank Sampel ≥24 jam · Juknis SORVEL 2026 §7.1"
        size="md"
        className="sample-form"
      >
        <FormGrid>
          <FormField label="ID" required>
            <Input {...register("id")} readOnly={isEdit} error={!!errors.id} autoComplete="off" className="mono" />
          </FormField>
          <FormField label="No. Sampel" required>
            <Input
              {...register("sampleNumber")}
              readOnly={isEdit}
              error={!!errors.sampleNumber}
              autoComplete="off"
              className="mono"
            />
          </FormField>
          <FormField label="Batch Produksi" required error={errors.batchId?.message}>
            <div className="sample-form__with-button">
              <Select {...batchField} error={!!errors.batchId}>
                <option value="">— Pilih batch —</option>
                {batchRows.map(({ batch, recipe }) => (
                  <option key={batch.id} value={batch.id}>
                    {batch.batchNumber} ({recipe?.name ?? "?"})
                  </option>
                ))}
                {!batchKnown && <option value={batchId}>{batchId}</option>}
              </Select>
              <button
                type="button"
                className="sample-form__qr"
                aria-label="Scan QR batch produksi"
                title="Scan QR batch — auto-pilih dari list"
                onClick={(e) => {
                  e.preventDefault();
                  setScannerOpen(true);
                }}
              >
                <QrCode size={16} aria-hidden="true" />
              </button>
            </div>
          </FormField>
          <FormField label="Resep" required>
            <Select {...register("recipeId")} error={!!errors.recipeId}>
              <option value="">— Pilih —</option>
              {recipes.map((r) => (
                <option key={r.id} value={r.id}>
                  {r.name}
                </option>
              ))}
              {!recipeKnown && <option value={recipeId}>{recipeId}</option>}
            </Select>
          </FormField>
          <FormField label="Disimpan" required hint="Tanggal + jam mulai retention">
            <Input type="datetime-local" {...storedAtField} error={!!errors.storedAt} />
          </FormField>
          <FormField
            label="Expired (≥24j)"
            required
            hint="Auto +24j dari storedAt"
            error={errors.expiresAt?.message === INVALID_INPUT ? undefined : errors.expiresAt?.message}
          >
            <Input type="datetime-local" {...register("expiresAt")} error={!!errors.expiresAt} />
          </FormField>
          <FormGridFull>
            <FormField label="Lokasi Simpan" required error={errors.storageLocation?.message}>
              <Input
                {...register("storageLocation")}
                placeholder="Chiller 2 · Rak A"
                error={!!errors.storageLocation}
              />
            </FormField>
          </FormGridFull>
          <FormField label="Suhu (°C)" hint="Target ≤5°C untuk chiller">
            <Input
              type="number"
              step="0.1"
              inputMode="decimal"
              {...register("storageTemperature")}
              error={!!errors.storageTemperature}
            />
          </FormField>
          <FormField label="Berat (gram)">
            <Input
              type="number"
              min="0"
              inputMode="numeric"
              placeholder="250"
              {...register("weightGrams")}
              error={!!errors.weightGrams}
            />
          </FormField>
          <FormField label="Wadah">
            <Input {...register("containerType")} placeholder="Plastik vakum" />
          </FormField>
          <FormField label="Petugas" hint="Staff ID yang menyimpan">
            <Input {...register("storedBy")} placeholder="staff-rina" autoComplete="off" />
          </FormField>
          <FormField label="Status" required>
            <Select {...register("status")} error={!!errors.status}>
              {SAMPLE_STATUSES.map((s) => (
                <option key={s} value={s}>
                  {s}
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
      <QrScannerModal
        open={scannerOpen}
        onClose={() => setScannerOpen(false)}
        onResult={onScan}
        title="Scan QR Batch Produksi"
      />
    </>
  );
}
