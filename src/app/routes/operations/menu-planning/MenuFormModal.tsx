import { useEffect, useMemo } from "react";
import { Link } from "@tanstack/react-router";
import { MENU_STATUSES, STATUS_LABEL, useMenusWithRecipe, useUpsertMenu, type DailyMenu } from "@/entities/daily-menu";
import { useRecipes } from "@/entities/recipe";
import { ROUTES } from "@/shared/constants";
import { FormDialog, FormField, FormGrid, FormGridFull, Input, Select, Textarea, useRecordForm } from "@/shared/ui";
import {
  MENU_FORM_ID,
  buildMenuRecord,
  menuFormDefaults,
  menuFormSchema,
  recipeChoices,
  takenMenuIdMessage,
  type MenuFormValues,
} from "./form";

export interface MenuFormModalProps {
  open: boolean;
  onClose: () => void;
  /** The menu to edit; absent for a new one. */
  initialData?: DailyMenu;
  /** The day a new menu starts on. */
  defaultDate?: Date;
}

export function MenuFormModal({ open, onClose, initialData, defaultDate }: MenuFormModalProps) {
  const isEdit = initialData !== undefined;
  const recipes = useRecipes();
  const menus = useMenusWithRecipe();
  const upsert = useUpsertMenu();

  // An edited menu keeps its recipe even when that recipe has since been deactivated.
  const ownRecipe = useMemo(
    () => (initialData ? menus.data?.find((r) => r.menu.id === initialData.id)?.recipe : undefined),
    [initialData, menus.data],
  );
  const choices = useMemo(() => recipeChoices(recipes.data ?? [], ownRecipe), [recipes.data, ownRecipe]);

  // Every opening starts from the menu (or a fresh id and the chosen day); a stored draft then replaces it.
  const form = useRecordForm<MenuFormValues>({
    formId: MENU_FORM_ID,
    open,
    onClose,
    isEdit,
    schema: menuFormSchema,
    defaults: () => menuFormDefaults(initialData, defaultDate),
    source: [initialData, defaultDate],
    draft: true,
    save: async (values) => {
      const taken = isEdit ? null : takenMenuIdMessage(values.id, menus.data ?? []);
      if (taken) return taken;
      await upsert.mutateAsync(buildMenuRecord(values, initialData));
    },
    saved: isEdit ? "Menu diperbarui" : "Menu ditambahkan",
  });
  const {
    register,
    getValues,
    setValue,
    formState: { errors },
  } = form;

  // The recipes may arrive after the values: show the chosen one once its option exists.
  useEffect(() => {
    if (open) setValue("recipeId", getValues("recipeId"));
  }, [open, choices, getValues, setValue]);

  const bankEmpty = recipes.isSuccess && recipes.data.length === 0 && !ownRecipe;

  return (
    <FormDialog
      form={form}
      title={isEdit ? "Edit Menu Harian" : "Tambah Menu Harian"}
      description="Perencanaan menu untuk satu tanggal"
      size="md"
    >
      <FormGrid>
        <FormField label="ID Menu" required>
          <Input {...register("id")} readOnly={isEdit} error={!!errors.id} autoComplete="off" className="mono" />
        </FormField>
        <FormField label="Tanggal" required>
          <Input type="date" {...register("date")} error={!!errors.date} />
        </FormField>
        <FormGridFull>
          <FormField label="Resep" required error={errors.recipeId?.message}>
            <Select {...register("recipeId")} error={!!errors.recipeId}>
              <option value="">— Pilih resep —</option>
              {choices.map((r) => (
                <option key={r.id} value={r.id}>
                  {r.name}
                </option>
              ))}
            </Select>
            {bankEmpty && (
              <span className="menu-form__warn">
                Belum ada resep di Bank Resep. Buat resep dulu sebelum bisa rencanakan menu.{" "}
                <Link to={ROUTES.recipes} onClick={onClose}>
                  Buka Bank Resep
                </Link>
              </span>
            )}
          </FormField>
        </FormGridFull>
        <FormField label="Porsi Direncanakan" required error={errors.plannedPortions?.message}>
          <Input
            type="number"
            step="1"
            min="1"
            inputMode="numeric"
            {...register("plannedPortions")}
            error={!!errors.plannedPortions}
          />
        </FormField>
        <FormField label="Porsi Aktual" hint="Diisi setelah produksi selesai">
          <Input
            type="number"
            step="1"
            min="0"
            inputMode="numeric"
            {...register("actualPortions")}
            error={!!errors.actualPortions}
          />
        </FormField>
        <FormField label="Status" required>
          <Select {...register("status")} error={!!errors.status}>
            {MENU_STATUSES.map((s) => (
              <option key={s} value={s}>
                {STATUS_LABEL[s]}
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
  );
}
