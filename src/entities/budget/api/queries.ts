import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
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

export function useUpsertBudget() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (input: NewBudget) => saveBudget(input),
    onSuccess: () => client.invalidateQueries({ queryKey: budgetKeys.all }),
  });
}

export function useDeleteBudget() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (id: string) => deleteBudget(id),
    onSuccess: () => client.invalidateQueries({ queryKey: budgetKeys.all }),
  });
}
