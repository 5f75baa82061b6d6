import { useWatch } from "react-hook-form";
import { DIST_STATUSES, STATUS_LABEL, useUpsertDistribution, type Distribution } from "@/entities/distribution";
import { FormDialog, FormField, FormGrid, FormGridFull, Input, Select, Textarea, useRecordForm } from "@/shared/ui";
import {
  CONFIRM_FORM_ID,
  buildConfirmedDistribution,
  confirmDefaults,
  confirmFormSchema,
  type ConfirmFormValues,
} from "./form";

export interface DistributionConfirmModalProps {
  open: boolean;
  onClose: () => void;
  distribution: Distribution | undefined;
  schoolName?: string;
}

export function DistributionConfirmModal({ open, onClose, distribution, schoolName }: DistributionConfirmModalProps) {
  const upsert = useUpsertDistribution();
  // Each opening starts from the stored delivery (and the current minute for a missing arrival).
  const form = useRecordForm<ConfirmFormValues>({
    formId: CONFIRM_FORM_ID,
    open,
    onClose,
    isEdit: true,
    schema: confirmFormSchema,
    defaults: () => (distribution ? confirmDefaults(distribution) : undefined),
    source: [distribution],
    save: async (values) => {
      if (!distribution) return;
      await upsert.mutateAsync(buildConfirmedDistribution(values, distribution));
    },
    saved: "Pengiriman dikonfirmasi",
  });
  const {
    register,
    control,
    formState: { errors },
  } = form;
  const status = useWatch({ control, name: "status" });

  if (!distribution) return null;
  return (
    <FormDialog
      form={form}
      size="lg"
      title="Konfirmasi Pengiriman"
      description={schoolName ? `${distribution.distributionNumber} · ${schoolName}` : distribution.distributionNumber}
      submitLabel="Simpan Konfirmasi"
    >
      <FormGrid>
        <FormField label="Status" required error={errors.status?.message}>
          <Select {...register("status")}>
            {DIST_STATUSES.map((s) => (
              <option key={s} value={s}>
                {STATUS_LABEL[s]}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField
          label="Porsi Diterima"
          hint={`Sent: ${distribution.portionsSent}`}
          error={errors.portionsReceived?.message}
        >
          <Input
            type="number"
            min={0}
            step={1}
            inputMode="numeric"
            {...register("portionsReceived")}
            error={!!errors.portionsReceived}
          />
        </FormField>
        <FormField label="Berangkat Aktual" error={errors.actualDeparture?.message}>
          <Input type="datetime-local" {...register("actualDeparture")} error={!!errors.actualDeparture} />
        </FormField>
        <FormField label="Tiba Aktual" error={errors.actualArrival?.message}>
          <Input type="datetime-local" {...register("actualArrival")} error={!!errors.actualArrival} />
        </FormField>
        <FormField label="Driver">
          <Input {...register("driverId")} autoComplete="off" />
        </FormField>
        <FormField label="No. Kendaraan">
          <Input {...register("vehicleNumber")} autoComplete="off" />
        </FormField>
        <FormField
          label="Suhu Saat Tiba (°C)"
          hint="Target ≥60°C (hot box)"
          error={errors.temperatureAtArrival?.message}
        >
          <Input
            type="number"
            step={0.1}
            inputMode="decimal"
            {...register("temperatureAtArrival")}
            error={!!errors.temperatureAtArrival}
          />
        </FormField>
        <FormField label="Porsi Ditolak" required error={errors.portionsRejected?.message}>
          <Input
            type="number"
            min={0}
            step={1}
            inputMode="numeric"
            {...register("portionsRejected")}
            error={!!errors.portionsRejected}
          />
        </FormField>
        <FormField label="Kemasan Utuh?">
          <Select {...register("packagingIntact")}>
            <option value="true">Ya</option>
            <option value="false">Tidak</option>
          </Select>
        </FormField>
        <FormField label="Tampilan OK?">
          <Select {...register("appearanceAcceptable")}>
            <option value="true">Ya</option>
            <option value="false">Tidak</option>
          </Select>
        </FormField>

        <FormGridFull>
          <h4 className="dist-form__section">Penerimaan Sekolah</h4>
        </FormGridFull>
        <FormField label="Diterima Oleh">
          <Input {...register("receivedByName")} autoComplete="off" />
        </FormField>
        <FormField label="Jabatan">
          <Input {...register("receivedByRole")} placeholder="Kepala Sekolah" />
        </FormField>
        <FormGridFull>
          <FormField label="Tanda Tangan / Inisial" hint="Bisa diketik nama atau inisial">
            <Input {...register("receivedBySignature")} autoComplete="off" />
          </FormField>
        </FormGridFull>
        {status === "ISSUE" && (
          <FormGridFull>
            <FormField label="Deskripsi Masalah" required error={errors.issueDescription?.message}>
              <Textarea
                rows={2}
                {...register("issueDescription")}
                placeholder="Suhu drop, kemasan rusak, telat, dll"
                error={!!errors.issueDescription}
              />
            </FormField>
          </FormGridFull>
        )}
        <FormGridFull>
          <FormField label="Catatan Tambahan">
            <Textarea rows={2} {...register("notes")} />
          </FormField>
        </FormGridFull>
      </FormGrid>
    </FormDialog>
  );
}
