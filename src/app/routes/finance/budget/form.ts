import { BUDGET_CATEGORIES, type Budget, type BudgetCategory } from "@/entities/budget";
import { budgetId } from "@/shared/lib/ids";
import { INVALID_INPUT, numberOf, onStepGrid, z } from "@/shared/lib/form-schema";

export const BUDGET_FORM_ID = "budget-form";
export const LIMIT_STEP = 50_000;
/** The one refusal the dialog says in its own words. */
export const LIMIT_MESSAGE = "Limit harus > 0";

export const budgetFormSchema = z.object({
  category: z.enum(BUDGET_CATEGORIES as [BudgetCategory, ...BudgetCategory[]]),
  limitAmount: z.string().superRefine((text, ctx) => {
    const value = numberOf(text);
    if (!Number.isFinite(value) || !onStepGrid(text, 0)) {
      ctx.addIssue({ code: "custom", message: INVALID_INPUT });
    } else if (value <= 0) {
      ctx.addIssue({ code: "custom", message: LIMIT_MESSAGE });
    } else if (value % LIMIT_STEP !== 0) {
      ctx.addIssue({ code: "custom", message: INVALID_INPUT });
    }
  }),
  notes: z.string(),
});

export type BudgetFormValues = z.infer<typeof budgetFormSchema>;

export function budgetFormDefaults(initial: Budget | undefined): BudgetFormValues {
  return initial
    ? { category: initial.category, limitAmount: String(initial.limitAmount), notes: initial.notes ?? "" }
    : { category: "PEMBELIAN_BAHAN", limitAmount: "0", notes: "" };
}

/** The record to write: the edited (or synthetic) budget's id and month, else the shown month's id. */
export function buildBudgetRecord(
  values: BudgetFormValues,
  initial: Budget | undefined,
  defaultFiscalMonth: string,
  now: Date = new Date(),
): Budget {
  const notes = values.notes.trim();
  return {
    id: initial?.id ?? budgetId(defaultFiscalMonth, values.category),
    category: initial?.category ?? values.category,
    fiscalMonth: initial?.fiscalMonth ?? defaultFiscalMonth,
    limitAmount: numberOf(values.limitAmount),
    notes: notes === "" ? null : notes,
    createdAt: initial?.createdAt ?? now,
    updatedAt: now,
  };
}
