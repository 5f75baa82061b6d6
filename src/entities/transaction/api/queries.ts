import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { txnKeys } from "../model/keys";
import type { NewTransaction } from "../model/types";
import { deleteTransaction, listTransactions, upsertTransaction } from "./repository";

export function useTransactions() {
  return useQuery({ queryKey: txnKeys.lists(), queryFn: () => listTransactions() });
}

export const useUpsertTransaction = () =>
  useInvalidatingMutation((input: NewTransaction) => upsertTransaction(input), [txnKeys.all]);

export const useDeleteTransaction = () =>
  useInvalidatingMutation((id: string) => deleteTransaction(id), [txnKeys.all]);
