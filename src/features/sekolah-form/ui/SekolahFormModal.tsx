import { SCHOOL_LEVELS, SCHOOL_STATUSES, getSchool, useUpsertSchool, type School } from "@/entities/sekolah";
import { FormDialog, FormField, FormGrid, FormGridFull, Input, Select, Textarea, useRecordForm } from "@/shared/ui";
import {
  SEKOLAH_FORM_ID,
  buildSchoolRecord,
  newSekolahValues,
  sekolahFormSchema,
  takenSchoolIdMessage,
  valuesFromSchool,
  type SekolahFormValues,
} from "../model";
import "./sekolah-form.css";

export interface SekolahFormModalProps {
  open: boolean;
  onClose: () => void;
  /** Present: edit this school. */
  initialData?: School;
}

export function SekolahFormModal({ open, onClose, initialData }: SekolahFormModalProps) {
  const isEdit = initialData !== undefined;
  const upsert = useUpsertSchool();
  // Fresh values at every opening; a stored draft then replaces a new form's defaults.
  const form = useRecordForm<SekolahFormValues>({
    formId: SEKOLAH_FORM_ID,
    open,
    onClose,
    isEdit,
    schema: sekolahFormSchema,
    defaults: () => (initialData ? valuesFromSchool(initialData) : newSekolahValues()),
    source: [initialData],
    draft: true,
    save: async (values) => {
      const taken = isEdit ? null : await takenSchoolIdMessage(values.id, (id) => getSchool(id));
      if (taken) return taken;
      await upsert.mutateAsync(buildSchoolRecord(values, initialData));
    },
    saved: isEdit ? "Sekolah diperbarui" : "Sekolah ditambahkan",
  });
  const {
    register,
    formState: { errors },
  } = form;

  return (
    <FormDialog
      form={form}
      size="lg"
      title={isEdit ? "Edit Sekolah" : "Daftarkan Sekolah Baru"}
      description="Lengkapi data sekolah penerima SORVEL"
      className="sekolah-form"
    >
      <FormGrid>
        <FormField label="ID Sekolah" required hint="Format: SDN-1101-XXX" error={errors.id?.message}>
          <Input
            {...register("id")}
            readOnly={isEdit}
            placeholder="SDN-1101-025"
            autoComplete="off"
            className="mono"
            error={!!errors.id}
          />
        </FormField>
        <FormField label="NPSN" hint="Nomor Pokok Sekolah Nasional" error={errors.npsn?.message}>
          <Input {...register("npsn")} placeholder="10105253" inputMode="numeric" autoComplete="off" />
        </FormField>
        <FormGridFull>
          <FormField label="Nama Sekolah" required error={errors.name?.message}>
            <Input {...register("name")} placeholder="SD Negeri 25 Tapak Tuan" error={!!errors.name} />
          </FormField>
        </FormGridFull>
        <FormField label="Jenjang" required error={errors.level?.message}>
          <Select {...register("level")} error={!!errors.level}>
            {SCHOOL_LEVELS.map((l) => (
              <option key={l} value={l}>
                {l}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField label="Jumlah Siswa" required error={errors.studentCount?.message}>
          <Input
            type="number"
            min={1}
            step={1}
            inputMode="numeric"
            {...register("studentCount")}
            error={!!errors.studentCount}
          />
        </FormField>
        <FormGridFull>
          <FormField label="Alamat" required error={errors.address?.message}>
            <Textarea rows={2} {...register("address")} error={!!errors.address} />
          </FormField>
        </FormGridFull>
        <FormField label="Kota" error={errors.city?.message}>
          <Input {...register("city")} />
        </FormField>
        <FormField label="Provinsi" error={errors.province?.message}>
          <Input {...register("province")} />
        </FormField>
        <FormField label="Jarak dari SPPG (km)" error={errors.distanceFromSppg?.message}>
          <Input
            type="number"
            min={0}
            step={0.1}
            inputMode="decimal"
            placeholder="3.5"
            {...register("distanceFromSppg")}
            error={!!errors.distanceFromSppg}
          />
        </FormField>
        <FormField label="Status" required error={errors.status?.message}>
          <Select {...register("status")} error={!!errors.status}>
            {SCHOOL_STATUSES.map((s) => (
              <option key={s} value={s}>
                {s}
              </option>
            ))}
          </Select>
        </FormField>

        <FormGridFull>
          <h4 className="sekolah-form__section">Kontak Sekolah</h4>
        </FormGridFull>
        <FormField label="Nama Kontak" required error={errors.contactPersonName?.message}>
          <Input {...register("contactPersonName")} placeholder="Ibu Nurhayati" error={!!errors.contactPersonName} />
        </FormField>
        <FormField label="Jabatan" error={errors.contactPersonRole?.message}>
          <Input {...register("contactPersonRole")} />
        </FormField>
        <FormField label="No. Telepon" required error={errors.contactPhone?.message}>
          <Input type="tel" {...register("contactPhone")} placeholder="0852-xxxx-xxxx" error={!!errors.contactPhone} />
        </FormField>
        <FormField label="Email" error={errors.contactEmail?.message}>
          <Input type="email" {...register("contactEmail")} error={!!errors.contactEmail} />
        </FormField>
        <FormField label="Jadwal Terima Mulai" error={errors.receivingScheduleStart?.message}>
          <Input type="time" {...register("receivingScheduleStart")} error={!!errors.receivingScheduleStart} />
        </FormField>
        <FormField label="Jadwal Terima Selesai" error={errors.receivingScheduleEnd?.message}>
          <Input type="time" {...register("receivingScheduleEnd")} error={!!errors.receivingScheduleEnd} />
        </FormField>
        <FormGridFull>
          <FormField label="Catatan Khusus" hint="Alergi, special needs, dll">
            <Textarea rows={2} {...register("specialNotes")} />
          </FormField>
        </FormGridFull>
      </FormGrid>
    </FormDialog>
  );
}
