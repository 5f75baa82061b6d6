import { useState } from "react";
import { useWatch, type FieldErrors, type Resolver } from "react-hook-form";
import { Thermometer } from "lucide-react";
import { useUpsertBatch, type BatchStatus, type ProductionBatch } from "@/entities/production-batch";
import { useStaffList } from "@/entities/staff";
import { COMPLIANCE } from "@/shared/constants";
import {
  FormDialog,
  FormField,
  FormGrid,
  FormGridFull,
  Input,
  Select,
  Skeleton,
  Textarea,
  cn,
  useRecordForm,
} from "@/shared/ui";
import {
  FIELD_ORDER,
  buildBatchRecord,
  cookLeadOptions,
  formValuesOf,
  temperatureState,
  validateBatchForm,
  type BatchFormValues,
} from "../model";
import "./batch-form.css";

export const BATCH_FORM_ID = "batch-form";

export interface BatchFormModalProps {
  open: boolean;
  onClose: () => void;
  batch: ProductionBatch;
  /** HOLDING: the core-temperature capture of "Selesai Masak"; absent: the QC edit. */
  transitionTo?: BatchStatus;
  recipeName?: string;
}

const { COOK_CORE_TEMP_MIN: TEMP_MIN, HOLDING_HOURS_MAX: HOLD_HOURS } = COMPLIANCE;

function resolverFor(capture: boolean): Resolver<BatchFormValues> {
  return async (values) => {
    const found = validateBatchForm(values, capture);
    const errors: FieldErrors<BatchFormValues> = {};
    for (const field of FIELD_ORDER) {
      const message = found[field];
      if (message) errors[field] = { type: "validate", message };
    }
    return Object.keys(errors).length > 0 ? { values: {}, errors } : { values, errors: {} };
  };
}

/**
 * The core-temperature capture that moves a cooked batch into holding, and the QC edit of any
 * batch. Mounted per opening, so it always starts from the batch it was opened on.
 */
export function BatchFormModal(props: BatchFormModalProps) {
  if (!props.open) return null;
  return <BatchForm {...props} />;
}

function BatchForm({ open, onClose, batch, transitionTo, recipeName }: BatchFormModalProps) {
  const capture = transitionTo === "HOLDING";
  // The batch as it was when the form opened: the save builds on this, not on later refreshes.
  const [opened] = useState(batch);
  const staff = useStaffList();
  const upsert = useUpsertBatch();
  const cooks = cookLeadOptions(staff.data ?? []);

  const form = useRecordForm<BatchFormValues>({
    formId: BATCH_FORM_ID,
    open,
    onClose,
    isEdit: true,
    resolver: resolverFor(capture),
    defaults: () => formValuesOf(opened),
    save: async (values) => {
      await upsert.mutateAsync(buildBatchRecord(opened, values, transitionTo, new Date()));
    },
    saved: capture
      ? `Batch ${opened.batchNumber} selesai masak · masuk holding (≤${HOLD_HOURS}j)`
      : `Batch ${opened.batchNumber} diperbarui`,
  });
  const {
    register,
    control,
    formState: { errors },
  } = form;
  const tempState = temperatureState(useWatch({ control, name: "finalTemperature" }) ?? "");

  const description = [recipeName, opened.batchNumber, `target ${opened.plannedPortions} porsi`]
    .filter(Boolean)
    .join(" · ");

  return (
    <FormDialog
      form={form}
      title={capture ? "Selesai Masak · Capture QC" : `Edit Batch ${opened.batchNumber}`}
      description={description}
      size="lg"
      submitLabel={capture ? "Lanjut ke Holding" : "Simpan"}
      className="batch-form"
      placeholder={staff.isPending ? <Skeleton height={240} /> : undefined}
    >
      {capture && (
        <div className="batch-form__banner" role="note">
          <strong>Compliance Juknis 2026 — CCP-3:</strong> suhu inti masak wajib ≥{TEMP_MIN}°C. Setelah simpan, batch
          masuk holding {HOLD_HOURS} jam — deadline distribusi otomatis terhitung dari sekarang.
        </div>
      )}
      <FormGrid>
        <FormGridFull>
          <FormField
            label="Suhu Inti Masak (°C)"
            required
            error={errors.finalTemperature?.message}
            hint={`Target Juknis ≥${TEMP_MIN}°C (HACCP CCP-3)`}
          >
            <span className="batch-form__temp">
              <Thermometer
                size={18}
                aria-hidden="true"
                className={cn("batch-form__thermo", `batch-form__thermo--${tempState}`)}
                data-state={tempState}
              />
              <Input
                type="number"
                step={0.1}
                min={0}
                inputMode="decimal"
                autoFocus
                error={!!errors.finalTemperature}
                {...register("finalTemperature")}
              />
            </span>
          </FormField>
          {tempState === "low" && (
            <div className="batch-form__temp-low" role="alert">
              ⚠ Suhu di bawah {TEMP_MIN}°C — VIOLASI CCP-3. Masak ulang hingga suhu inti tercapai atau batch harus
              dibuang (DISCARDED).
            </div>
          )}
          {tempState === "ok" && <p className="batch-form__temp-ok">✓ Suhu memenuhi CCP-3 ({TEMP_MIN}°C minimum)</p>}
        </FormGridFull>
        <FormField label="Porsi Aktual" required error={errors.actualPortions?.message}>
          <Input
            type="number"
            step={1}
            min={0}
            inputMode="numeric"
            error={!!errors.actualPortions}
            {...register("actualPortions")}
          />
        </FormField>
        <FormField label="Porsi Direncanakan">
          <Input value={String(opened.plannedPortions)} readOnly tabIndex={-1} />
        </FormField>
      </FormGrid>

      <h3 className="batch-form__section">QC Sensorik</h3>
      <FormGrid>
        <FormField label="Pengecekan Penampakan" hint="Warna, tekstur, kebersihan">
          <Select {...register("appearanceCheck")}>
            <option value="">— Belum dicek —</option>
            <option value="true">✓ Lulus</option>
            <option value="false">✗ Gagal — masak ulang</option>
          </Select>
        </FormField>
        <FormField label="Pengecekan Rasa" hint="Manis/asin/asam pas, tidak basi">
          <Select {...register("tasteCheck")}>
            <option value="">— Belum dicek —</option>
            <option value="true">✓ Lulus</option>
            <option value="false">✗ Gagal — koreksi</option>
          </Select>
        </FormField>
      </FormGrid>

      <h3 className="batch-form__section">Tim Masak (opsional)</h3>
      <FormGrid>
        <FormGridFull>
          <FormField label="Kepala Masak" hint="Siapa lead masak batch ini">
            <Select {...register("cookLeadId")}>
              <option value="">— Pilih staff —</option>
              {cooks.map((c) => (
                <option key={c.value} value={c.value}>
                  {c.label}
                </option>
              ))}
              {/* A stored lead who is no longer a cook stays selectable as it was. */}
              {opened.cookLeadId && !cooks.some((c) => c.value === opened.cookLeadId) && (
                <option value={opened.cookLeadId}>{opened.cookLeadId}</option>
              )}
            </Select>
          </FormField>
          {staff.isSuccess && cooks.length === 0 && (
            <p className="batch-form__note">
              Belum ada staff role KOKI / ASISTEN_KOKI. Tambah staff di Tim &amp; Shift.
            </p>
          )}
        </FormGridFull>
        <FormGridFull>
          <FormField label="Anggota Tim" hint="Nama lain (boleh free-text)">
            <Input type="text" {...register("cookTeam")} />
          </FormField>
        </FormGridFull>
        <FormGridFull>
          <FormField label="Catatan" hint="Kendala, koreksi, observasi khusus">
            <Textarea rows={2} {...register("notes")} />
          </FormField>
        </FormGridFull>
      </FormGrid>
    </FormDialog>
  );
}
