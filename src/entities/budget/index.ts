export { type Budget, BUDGET_CATEGORIES, type BudgetCategory, type NewBudget } from "./model/types";
export { CATEGORY_LABEL, CATEGORY_TONE } from "./model/labels";
export { budgetKeys } from "./model/keys";
export { fiscalMonthLabel, toFiscalMonth } from "./lib/fiscal-month";
export { budgetTable } from "./api/repository";
export { useBudgetsByMonth, useDeleteBudget, useUpsertBudget } from "./api/queries";
