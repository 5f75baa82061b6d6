import { BUDGET_CATEGORIES, CATEGORY_LABEL, fiscalMonthLabel, useUpsertBudget, type Budget } from "@/entities/budget";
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
  BUDGET_FORM_ID,
  LIMIT_MESSAGE,
  LIMIT_STEP,
  budgetFormDefaults,
  budgetFormSchema,
  buildBudgetRecord,
  type BudgetFormValues,
} from "./form";
import { errorMessage } from "@/shared/lib/error-message";

export interface BudgetFormModalProps {
  open: boolean;
  onClose: () => void;
  initialData?: Budget;
  /** The month the screen shows; a new budget belongs to it. */
  defaultFiscalMonth: string;
}

export function BudgetFormModal({ open, onClose, initialData, defaultFiscalMonth }: BudgetFormModalProps) {
  const isEdit = initialData !== undefined;
  const upsert = useUpsertBudget();
  const form = useRecordForm<BudgetFormValues>({
    formId: BUDGET_FORM_ID,
    open,
    onClose,
    isEdit,
    schema: budgetFormSchema,
    defaults: () => budgetFormDefaults(initialData),
    source: [initialData],
    save: async (values) => {
      await upsert.mutateAsync(buildBudgetRecord(values, initialData, defaultFiscalMonth));
    },
    saved: isEdit ? "Budget diperbarui" : "Budget ditambahkan",
    failed: (err) => `Gagal. ${errorMessage(err)}`,
    onInvalid: (errs, firstError) => {
      // A missing limit is this dialog's one refusal and is said in its own words.
      if (Object.keys(errs)[0] === "limitAmount" && errs.limitAmount?.message === LIMIT_MESSAGE) {
        toast.error(LIMIT_MESSAGE);
        form.setFocus("limitAmount");
        return;
      }
      firstError(errs);
    },
  });
  const {
    register,
    formState: { errors },
  } = form;

  const month = initialData?.fiscalMonth ?? defaultFiscalMonth;
  return (
    <FormDialog
      form={form}
      title={isEdit ? "Edit Budget Kategori" : "Tambah Budget Kategori"}
      description={`Set limit untuk ${fiscalMonthLabel(month)}`}
      size="md"
    >
      <FormGrid>
        <FormField label="Kategori" required error={errors.category?.message}>
          {initialData ? (
            // Locked: the record's category stays in the form's values unchanged.
            <Input value={CATEGORY_LABEL[initialData.category]} readOnly aria-readonly="true" />
          ) : (
            <Select {...register("category")} error={!!errors.category}>
              {BUDGET_CATEGORIES.map((c) => (
                <option key={c} value={c}>
                  {CATEGORY_LABEL[c]}
                </option>
              ))}
            </Select>
          )}
        </FormField>
        <FormField label="Limit (Rp)" required hint="Maksimum bulan ini" error={errors.limitAmount?.message}>
          <Input
            type="number"
            min={0}
            step={LIMIT_STEP}
            inputMode="numeric"
            {...register("limitAmount")}
            error={!!errors.limitAmount}
          />
        </FormField>
        <FormGridFull>
          <FormField label="Catatan" hint="Mis. termasuk subsidi gas bulan ini">
            <Textarea rows={2} {...register("notes")} />
          </FormField>
        </FormGridFull>
      </FormGrid>
    </FormDialog>
  );
}
