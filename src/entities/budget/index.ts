export * from "./model/types";
export { CATEGORY_LABEL, CATEGORY_TONE } from "./model/labels";
export { budgetKeys } from "./model/keys";
export { fiscalMonthLabel, toFiscalMonth } from "./lib/fiscal-month";
export { useBudgetsByMonth, useDeleteBudget, useUpsertBudget } from "./api/queries";
