import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { txnKeys } from "../model/keys";
import type { NewTransaction } from "../model/types";
import { deleteTransaction, listTransactions, upsertTransaction } from "./repository";

export function useTransactions() {
  return useQuery({ queryKey: txnKeys.lists(), queryFn: () => listTransactions() });
}

export function useUpsertTransaction() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (input: NewTransaction) => upsertTransaction(input),
    onSuccess: () => client.invalidateQueries({ queryKey: txnKeys.all }),
  });
}

export function useDeleteTransaction() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (id: string) => deleteTransaction(id),
    onSuccess: () => client.invalidateQueries({ queryKey: txnKeys.all }),
  });
}
