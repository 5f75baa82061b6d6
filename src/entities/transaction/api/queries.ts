import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { txnKeys } from "../model/keys";
import type { NewTransaction } from "../model/types";
import { deleteTransaction, listExpensesBetween, listTransactions, upsertTransaction } from "./repository";

export function useTransactions() {
  return useQuery({ queryKey: txnKeys.lists(), queryFn: () => listTransactions() });
}

/** The expenses dated in [start, end), under the transaction key family. */
export function useExpensesBetween(start: Date, end: Date) {
  return useQuery({
    queryKey: txnKeys.expenses(start.getTime(), end.getTime()),
    queryFn: () => listExpensesBetween(start, end),
  });
}

export const useUpsertTransaction = () =>
  useInvalidatingMutation((input: NewTransaction) => upsertTransaction(input), [txnKeys.all]);

export const useDeleteTransaction = () => useInvalidatingMutation((id: string) => deleteTransaction(id), [txnKeys.all]);
