import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { budgetKeys } from "../model/keys";
import type { NewBudget } from "../model/types";
import { deleteBudget, listBudgetsByMonth, saveBudget } from "./repository";

export function useBudgetsByMonth(fiscalMonth: string | null | undefined) {
  return useQuery({
    queryKey: budgetKeys.byMonth(fiscalMonth ?? ""),
    queryFn: () => listBudgetsByMonth(fiscalMonth as string),
    enabled: !!fiscalMonth,
  });
}

export const useUpsertBudget = () => useInvalidatingMutation((input: NewBudget) => saveBudget(input), [budgetKeys.all]);

export const useDeleteBudget = () => useInvalidatingMutation((id: string) => deleteBudget(id), [budgetKeys.all]);
