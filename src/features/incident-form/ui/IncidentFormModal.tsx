import { useWatch } from "react-hook-form";
import {
  INCIDENT_STATUSES,
  INCIDENT_TYPES,
  SEVERITIES,
  TYPE_LABEL,
  useUpsertIncident,
  type Incident,
} from "@/entities/incident";
import { useSchools } from "@/entities/sekolah";
import { FormDialog, FormField, FormGrid, FormGridFull, Input, Select, Textarea, useRecordForm } from "@/shared/ui";
import {
  FORM_STATUS_LABEL,
  INCIDENT_FORM_ID,
  buildIncidentRecord,
  incidentFormDefaults,
  incidentFormSchema,
  type IncidentFormValues,
} from "../model";

export interface IncidentFormModalProps {
  open: boolean;
  onClose: () => void;
  /** Present: the form edits this incident. */
  initialData?: Incident;
}

export function IncidentFormModal({ open, onClose, initialData }: IncidentFormModalProps) {
  const isEdit = initialData !== undefined;
  const { data: schools = [] } = useSchools();
  const upsert = useUpsertIncident();
  // Only the description's rule has a text of its own; the others say "Invalid input" in the toast.
  // Fresh ids and time at every opening; a stored draft (its ids included) then replaces them.
  const form = useRecordForm<IncidentFormValues>({
    formId: INCIDENT_FORM_ID,
    open,
    onClose,
    isEdit,
    schema: incidentFormSchema,
    defaults: () => incidentFormDefaults(initialData),
    source: [initialData],
    draft: true,
    save: async (values) => {
      await upsert.mutateAsync(buildIncidentRecord(values, initialData, new Date()));
    },
    saved: isEdit ? "Insiden diperbarui" : "Insiden dilaporkan",
  });
  const {
    register,
    control,
    formState: { errors },
  } = form;

  const severity = useWatch({ control, name: "severity" });
  const serious = severity === "HIGH" || severity === "CRITICAL";

  return (
    <FormDialog
      form={form}
      title={isEdit ? "Edit Insiden" : "Laporkan Insiden Baru"}
      description="Catat dan investigasi insiden food safety / keluhan"
      size="lg"
    >
      <FormGrid>
        <FormField label="No. Insiden" required>
          <Input
            {...register("incidentNumber")}
            readOnly={isEdit}
            error={!!errors.incidentNumber}
            autoComplete="off"
            className="mono"
          />
        </FormField>
        <FormField label="Waktu Lapor" required>
          <Input type="datetime-local" {...register("reportedAt")} error={!!errors.reportedAt} />
        </FormField>
        <FormField label="Dilaporkan Oleh">
          <Input {...register("reportedBy")} placeholder="Staff ID" autoComplete="off" />
        </FormField>
        <FormField label="Status" required>
          <Select {...register("status")} error={!!errors.status}>
            {INCIDENT_STATUSES.map((s) => (
              <option key={s} value={s}>
                {FORM_STATUS_LABEL[s]}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField label="Jenis Insiden" required>
          <Select {...register("type")} error={!!errors.type}>
            {INCIDENT_TYPES.map((t) => (
              <option key={t} value={t}>
                {TYPE_LABEL[t]}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField label="Severity" required hint="HIGH/CRITICAL wajib lapor BGN">
          <Select {...register("severity")} error={!!errors.severity}>
            {SEVERITIES.map((s) => (
              <option key={s} value={s}>
                {s}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField label="Sekolah Terdampak">
          <Select {...register("affectedSchoolId")}>
            <option value="">— Pilih sekolah —</option>
            {schools.map((s) => (
              <option key={s.id} value={s.id}>
                {s.name}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField label="Jumlah Siswa Terdampak">
          <Input
            type="number"
            step="1"
            min="0"
            inputMode="numeric"
            placeholder="0"
            {...register("affectedStudentCount")}
            error={!!errors.affectedStudentCount}
          />
        </FormField>
        <FormGridFull>
          <FormField label="Deskripsi Insiden" required error={errors.description?.message}>
            <Textarea
              rows={3}
              placeholder="Apa yang terjadi? Kapan? Di mana?"
              {...register("description")}
              error={!!errors.description}
            />
          </FormField>
        </FormGridFull>
        <FormGridFull>
          <FormField label="Gejala (jika ada korban)">
            <Textarea rows={2} placeholder="Mual, muntah, diare, dll" {...register("symptoms")} />
          </FormField>
        </FormGridFull>
        <FormGridFull>
          <FormField label="Root Cause Analysis">
            <Textarea rows={2} placeholder="Analisis penyebab utama" {...register("rootCauseAnalysis")} />
          </FormField>
        </FormGridFull>
        <FormGridFull>
          <FormField label="Tindakan Korektif">
            <Textarea rows={2} placeholder="Apa yang dilakukan saat ini" {...register("correctiveAction")} />
          </FormField>
        </FormGridFull>
        <FormGridFull>
          <FormField label="Tindakan Preventif">
            <Textarea rows={2} placeholder="Untuk mencegah berulang" {...register("preventiveAction")} />
          </FormField>
        </FormGridFull>
        <FormGridFull>
          <FormField label="Dilaporkan ke BGN?" hint={serious ? "⚠ WAJIB untuk severity HIGH/CRITICAL" : "Opsional"}>
            <Select {...register("reportSubmittedToBgn")}>
              <option value="false">Belum</option>
              <option value="true">Sudah dilaporkan</option>
            </Select>
          </FormField>
        </FormGridFull>
        <FormGridFull>
          <FormField label="Catatan Tambahan">
            <Textarea rows={2} {...register("notes")} />
          </FormField>
        </FormGridFull>
      </FormGrid>
    </FormDialog>
  );
}
