import { useEffect, useState } from "react";
import { useForm, type FieldErrors } from "react-hook-form";
import { zodResolver } from "@hookform/resolvers/zod";
import {
  BUDGET_CATEGORIES,
  CATEGORY_LABEL,
  fiscalMonthLabel,
  useUpsertBudget,
  type Budget,
} from "@/entities/budget";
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
  toast,
  useDirtyClose,
} from "@/shared/ui";
import {
  BUDGET_FORM_ID,
  LIMIT_STEP,
  budgetFormDefaults,
  budgetFormSchema,
  buildBudgetRecord,
  type BudgetFormValues,
} from "./model";
import { errorMessage } from "@/shared/lib/error-message";

const LIMIT_MESSAGE = "Limit harus > 0";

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
  const [saving, setSaving] = useState(false);
  const {
    register,
    handleSubmit,
    reset,
    setFocus,
    formState: { errors, isDirty },
  } = useForm<BudgetFormValues>({
    resolver: zodResolver(budgetFormSchema),
    mode: "onBlur",
    defaultValues: budgetFormDefaults(initialData),
  });

  useEffect(() => {
    if (open) reset(budgetFormDefaults(initialData));
  }, [open, initialData, reset]);
  const { wrappedClose, confirmOpen, confirmClose, confirmDiscard } = useDirtyClose({ isDirty, onClose });

  const firstError = focusFirstError(setFocus);
  const onInvalid = (errs: FieldErrors<BudgetFormValues>) => {
    // A missing limit is this dialog's one refusal and is said in its own words.
    if (Object.keys(errs)[0] === "limitAmount" && errs.limitAmount?.message === LIMIT_MESSAGE) {
      toast.error(LIMIT_MESSAGE);
      setFocus("limitAmount");
      return;
    }
    firstError(errs);
  };

  const save = handleSubmit(async (values) => {
    setSaving(true);
    try {
      await upsert.mutateAsync(buildBudgetRecord(values, initialData, defaultFiscalMonth));
      toast.success(isEdit ? "Budget diperbarui" : "Budget ditambahkan");
      onClose();
    } catch (err) {
      toast.error(`Gagal. ${errorMessage(err)}`);
    } finally {
      setSaving(false);
    }
  }, onInvalid);

  const month = initialData?.fiscalMonth ?? defaultFiscalMonth;
  return (
    <>
      <Modal
        open={open}
        onClose={saving ? () => undefined : wrappedClose}
        title={isEdit ? "Edit Budget Kategori" : "Tambah Budget Kategori"}
        description={`Set limit untuk ${fiscalMonthLabel(month)}`}
        size="md"
        footer={<FormActions onCancel={onClose} formId={BUDGET_FORM_ID} submitting={saving} />}
      >
        <form id={BUDGET_FORM_ID} onSubmit={(e) => void save(e)} noValidate>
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
        </form>
      </Modal>
      <DirtyCloseDialog confirmOpen={confirmOpen} confirmClose={confirmClose} confirmDiscard={confirmDiscard} />
    </>
  );
}
