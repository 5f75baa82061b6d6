import { useUpsertSppgProfile, type Sppg } from "@/entities/sppg";
import { FormDialog, FormField, FormGrid, FormGridFull, Input, Textarea, useRecordForm } from "@/shared/ui";
import { SPPG_FORM_ID, buildSppgRecord, sppgFormDefaults, sppgFormSchema, type SppgFormValues } from "../model";
import "./sppg-form.css";

export interface SppgFormModalProps {
  open: boolean;
  onClose: () => void;
  /** The current profile; absent means a first setup. */
  initialData?: Sppg;
}

type TextField = Exclude<keyof SppgFormValues, "capacity">;

export function SppgFormModal({ open, onClose, initialData }: SppgFormModalProps) {
  const isEdit = initialData !== undefined;
  const upsert = useUpsertSppgProfile();
  const form = useRecordForm<SppgFormValues>({
    formId: SPPG_FORM_ID,
    open,
    onClose,
    isEdit,
    schema: sppgFormSchema,
    defaults: () => sppgFormDefaults(initialData),
    source: [initialData],
    draft: true,
    save: async (values) => {
      await upsert.mutateAsync(buildSppgRecord(values, initialData));
    },
    saved: isEdit ? "Profil SPPG diperbarui" : "Profil SPPG dibuat",
  });
  const {
    register,
    formState: { errors },
  } = form;

  const text = (
    name: TextField,
    label: string,
    opts: {
      required?: boolean;
      placeholder?: string;
      hint?: string;
      type?: string;
      full?: boolean;
      lines?: number;
    } = {},
  ) => {
    const field = (
      <FormField key={name} label={label} required={opts.required} hint={opts.hint} error={errors[name]?.message}>
        {opts.lines ? (
          <Textarea {...register(name)} rows={opts.lines} placeholder={opts.placeholder} error={!!errors[name]} />
        ) : (
          <Input
            {...register(name)}
            type={opts.type ?? "text"}
            placeholder={opts.placeholder}
            autoComplete="off"
            error={!!errors[name]}
          />
        )}
      </FormField>
    );
    return opts.full ? <FormGridFull key={name}>{field}</FormGridFull> : field;
  };
  const section = (title: string) => (
    <FormGridFull>
      <h4 className="sppg-form__section">{title}</h4>
    </FormGridFull>
  );

  return (
    <FormDialog
      form={form}
      title={isEdit ? "Ubah Profil SPPG" : "Setup Profil SPPG"}
      description="Identitas dapur SPPG yang akan dipakai di header laporan + sidebar context"
      size="lg"
    >
      <FormGrid>
        {text("name", "Nama SPPG", { required: true, full: true, placeholder: "SPPG Tapak Tuan Barat" })}
        {text("code", "Kode BGN", { required: true, placeholder: "SPPG-1101-007" })}
        {text("certificationNumber", "Akreditasi HACCP", {
          hint: "No. sertifikat (opsional)",
          placeholder: "No. 234/BGN/SPPG/2025",
        })}
        {text("address", "Alamat", { required: true, full: true, lines: 2, placeholder: "Jl. ..." })}
        {text("village", "Kelurahan/Desa", { placeholder: "(opsional)" })}
        {text("district", "Kecamatan", { placeholder: "(opsional)" })}
        {text("city", "Kota/Kabupaten", { required: true, placeholder: "Kab. Aceh Selatan" })}
        {text("province", "Provinsi", { required: true, placeholder: "Aceh" })}
        {text("postalCode", "Kode Pos", { placeholder: "23711" })}
        <FormField label="Kapasitas Harian (porsi)" required error={errors.capacity?.message}>
          <Input
            {...register("capacity")}
            type="number"
            inputMode="numeric"
            min={1}
            placeholder="2500"
            error={!!errors.capacity}
          />
        </FormField>

        {section("Kepala SPPG")}
        {text("kepalaName", "Nama Kepala", { required: true, placeholder: "Bpk. Hendra Saputra, S.Gz" })}
        {text("kepalaPhone", "Telepon", { type: "tel", placeholder: "0812-3456-7890" })}
        {text("kepalaEmail", "Email", { type: "email", full: true, placeholder: "kepala@sppg.id" })}

        {section("Jam Operasional")}
        {text("operatingHoursStart", "Mulai", { type: "time" })}
        {text("operatingHoursEnd", "Selesai", { type: "time" })}

        {section("Keuangan (opsional)")}
        {text("bankName", "Nama Bank", { placeholder: "BRI, BSI, dll" })}
        {text("bankAccountNumber", "No. Rekening", { placeholder: "0123456789" })}
        {text("taxNumber", "NPWP", { full: true, placeholder: "00.000.000.0-000.000" })}
        {text("notes", "Catatan", { full: true, lines: 2, placeholder: "(opsional)" })}
      </FormGrid>
    </FormDialog>
  );
}
