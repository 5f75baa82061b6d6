import {
  CATEGORY_LABEL as INGREDIENT_CATEGORY_LABEL,
  INGREDIENT_CATEGORIES,
  INGREDIENT_UNITS,
  STORAGE_LABEL,
  STORAGE_TYPES,
  useUpsertIngredient,
  type Ingredient,
} from "@/entities/ingredient";
import { FormDialog, FormField, FormGrid, FormGridFull, Input, Select, Textarea, useRecordForm } from "@/shared/ui";
import {
  INGREDIENT_FORM_ID,
  ingredientFormSchema,
  newIngredientValues,
  toNewIngredient,
  valuesFromIngredient,
  type IngredientFormValues,
  type NumberField,
} from "../model";
import "./ingredient-form.css";

export interface IngredientFormModalProps {
  open: boolean;
  onClose: () => void;
  initialData?: Ingredient;
  onSaved?: (id: string) => void;
}

const NUMBER_LABELS: Record<NumberField, { label: string; hint?: string; step: string }> = {
  baseUnitInGrams: {
    label: "Gram per Unit",
    hint: "Mis. 1 kg = 1000 gram. Kosongkan kalau unit non-massa (pcs, butir, dll)",
    step: "0.01",
  },
  shelfLifeDays: { label: "Umur Simpan (hari)", step: "1" },
  averagePricePerUnit: {
    label: "Harga Rata-rata (Rp/unit)",
    hint: "Dipakai untuk hitung biaya per resep",
    step: "1",
  },
  minStockLevel: { label: "Stok Minimum", hint: "Alert kalau sisa stok ≤ nilai ini", step: "0.01" },
  caloriesPer100g: { label: "Kalori (kcal)", step: "0.1" },
  proteinPer100g: { label: "Protein (g)", step: "0.1" },
  fatPer100g: { label: "Lemak (g)", step: "0.1" },
  carbsPer100g: { label: "Karbohidrat (g)", step: "0.1" },
  fiberPer100g: { label: "Serat (g)", step: "0.1" },
  ironPer100g: { label: "Zat Besi (mg)", step: "0.01" },
  calciumPer100g: { label: "Kalsium (mg)", step: "0.1" },
  vitAPer100g: { label: "Vitamin A (µg)", step: "0.1" },
  vitCPer100g: { label: "Vitamin C (mg)", step: "0.1" },
};

const CONVERSION: NumberField[] = ["baseUnitInGrams", "shelfLifeDays", "averagePricePerUnit", "minStockLevel"];
const NUTRIENTS: NumberField[] = [
  "caloriesPer100g",
  "proteinPer100g",
  "fatPer100g",
  "carbsPer100g",
  "fiberPer100g",
  "ironPer100g",
  "calciumPer100g",
  "vitAPer100g",
  "vitCPer100g",
];

export function IngredientFormModal({ open, onClose, initialData, onSaved }: IngredientFormModalProps) {
  const isEdit = initialData !== undefined;
  const upsert = useUpsertIngredient();
  // Fresh values at every opening; a stored draft (its id included) then replaces them.
  const form = useRecordForm<IngredientFormValues>({
    formId: INGREDIENT_FORM_ID,
    open,
    onClose,
    isEdit,
    schema: ingredientFormSchema,
    defaults: () => (initialData ? valuesFromIngredient(initialData) : newIngredientValues()),
    source: [initialData],
    draft: true,
    save: async (values) => {
      const record = toNewIngredient(values, initialData, new Date());
      await upsert.mutateAsync(record);
      onSaved?.(record.id);
    },
    saved: (values) => `Bahan "${values.name.trim()}" ${isEdit ? "diperbarui" : "ditambahkan"}`,
  });
  const {
    register,
    formState: { errors },
  } = form;

  const numberField = (key: NumberField) => {
    const meta = NUMBER_LABELS[key];
    return (
      <FormField key={key} label={meta.label} hint={meta.hint} error={errors[key]?.message}>
        <Input
          type="number"
          inputMode="decimal"
          min={0}
          step={meta.step}
          error={Boolean(errors[key])}
          {...register(key)}
        />
      </FormField>
    );
  };

  return (
    <FormDialog
      form={form}
      size="lg"
      title={isEdit ? `Ubah Bahan: ${initialData.name}` : "Tambah Bahan TKPI"}
      description="Bahan baku master untuk dipakai di resep + stok. Nilai gizi per 100g (TKPI Permenkes 2024)."
      submitLabel={isEdit ? "Perbarui Bahan" : "Tambah Bahan"}
      className="ingredient-form"
    >
      <FormGrid>
        <FormGridFull>
          <FormField label="Nama Bahan" required error={errors.name?.message}>
            <Input autoComplete="off" error={Boolean(errors.name)} {...register("name")} />
          </FormField>
        </FormGridFull>
        <FormField label="Kategori" required error={errors.category?.message}>
          <Select {...register("category")}>
            {INGREDIENT_CATEGORIES.map((c) => (
              <option key={c} value={c}>
                {INGREDIENT_CATEGORY_LABEL[c]}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField label="Unit Satuan" required error={errors.unit?.message}>
          <Select {...register("unit")}>
            {INGREDIENT_UNITS.map((u) => (
              <option key={u} value={u}>
                {u}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField label="Penyimpanan" required error={errors.storageType?.message}>
          <Select {...register("storageType")}>
            {STORAGE_TYPES.map((s) => (
              <option key={s} value={s}>
                {STORAGE_LABEL[s]}
              </option>
            ))}
          </Select>
        </FormField>
        <FormField label="Halal" hint="Default Ya untuk bahan baku SORVEL">
          <Select {...register("isHalal")}>
            <option value="true">Ya — Halal</option>
            <option value="false">Tidak / Perlu Cek</option>
          </Select>
        </FormField>

        <FormGridFull>
          <h4 className="ingredient-form__section">Konversi &amp; Harga</h4>
        </FormGridFull>
        {CONVERSION.map(numberField)}

        <FormGridFull>
          <h4 className="ingredient-form__section">
            Nilai Gizi per 100g
            <span className="ingredient-form__note">Acuan TKPI 2024 (semua opsional)</span>
          </h4>
        </FormGridFull>
        {NUTRIENTS.map(numberField)}

        <FormGridFull>
          <h4 className="ingredient-form__section">Metadata (Opsional)</h4>
        </FormGridFull>
        <FormGridFull>
          <FormField label="Nama Lain / Alias" hint="Pisah koma. Contoh: beras putih, padi">
            <Input autoComplete="off" {...register("alternativeNames")} />
          </FormField>
        </FormGridFull>
        <FormGridFull>
          <FormField label="Alergen" hint="Pisah koma. Contoh: gluten, susu, kacang">
            <Textarea rows={2} {...register("allergens")} />
          </FormField>
        </FormGridFull>
      </FormGrid>
    </FormDialog>
  );
}
