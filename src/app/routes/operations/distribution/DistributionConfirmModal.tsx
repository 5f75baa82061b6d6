import { useEffect } from "react";
import { useForm, useWatch } from "react-hook-form";
import { zodResolver } from "@hookform/resolvers/zod";
import { DIST_STATUSES, STATUS_LABEL, useUpsertDistribution, type Distribution } from "@/entities/distribution";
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
} from "@/shared/ui";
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
  const {
    register,
    handleSubmit,
    reset,
    setFocus,
    control,
    formState: { errors, isDirty, isSubmitting },
  } = useForm<ConfirmFormValues>({
    resolver: zodResolver(confirmFormSchema),
    mode: "onBlur",
    defaultValues: distribution ? confirmDefaults(distribution) : undefined,
  });

  // Each opening starts from the stored delivery (and the current minute for a missing arrival).
  useEffect(() => {
    if (open && distribution) reset(confirmDefaults(distribution));
  }, [open, distribution, reset]);
  const { wrappedClose, confirmOpen, confirmClose, confirmDiscard } = useDirtyClose({ isDirty, onClose });
  const status = useWatch({ control, name: "status" });

  const save = handleSubmit(async (values) => {
    if (!distribution) return;
    try {
      await upsert.mutateAsync(buildConfirmedDistribution(values, distribution));
    } catch (err) {
      toast.error(humanizeError(err));
      return;
    }
    toast.success("Pengiriman dikonfirmasi");
    onClose();
  }, focusFirstError(setFocus));

  if (!distribution) return null;
  return (
    <>
      <Modal
        open={open}
        onClose={isSubmitting ? () => undefined : wrappedClose}
        size="lg"
        title="Konfirmasi Pengiriman"
        description={schoolName ? `${distribution.distributionNumber} · ${schoolName}` : distribution.distributionNumber}
        footer={
          <FormActions
            onCancel={onClose}
            formId={CONFIRM_FORM_ID}
            submitting={isSubmitting}
            submitLabel="Simpan Konfirmasi"
          />
        }
      >
        <form id={CONFIRM_FORM_ID} onSubmit={(e) => void save(e)} noValidate>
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
        </form>
      </Modal>
      <DirtyCloseDialog confirmOpen={confirmOpen} confirmClose={confirmClose} confirmDiscard={confirmDiscard} />
    </>
  );
}
