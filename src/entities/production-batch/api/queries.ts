import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { batchKeys } from "../model/keys";
import type { BatchStatus, NewBatchIngredientUsage, NewProductionBatch } from "../model/types";
import {
  getBatch,
  listBatches,
  listBatchesWithRecipe,
  listUsagesByBatch,
  replaceBatchUsages,
  transitionBatchStatus,
  upsertBatch,
} from "./repository";

export function useBatches() {
  return useQuery({ queryKey: batchKeys.lists(), queryFn: () => listBatches() });
}

export function useBatchesWithRecipe() {
  return useQuery({ queryKey: batchKeys.withRecipe(), queryFn: () => listBatchesWithRecipe() });
}

export function useBatch(id: string | null | undefined) {
  return useQuery({
    queryKey: batchKeys.detail(id ?? ""),
    queryFn: async () => (await getBatch(id as string)) ?? null,
    enabled: !!id,
  });
}

export function useBatchUsages(batchId: string | null | undefined) {
  return useQuery({
    queryKey: batchKeys.usages(batchId ?? ""),
    queryFn: () => listUsagesByBatch(batchId as string),
    enabled: !!batchId,
  });
}

function useInvalidateBatches() {
  const client = useQueryClient();
  return () => client.invalidateQueries({ queryKey: batchKeys.all });
}

export function useUpsertBatch() {
  const invalidate = useInvalidateBatches();
  return useMutation({
    mutationFn: (input: NewProductionBatch) => upsertBatch(input),
    onSuccess: invalidate,
  });
}

export function useTransitionBatch() {
  const invalidate = useInvalidateBatches();
  return useMutation({
    mutationFn: ({ id, status }: { id: string; status: BatchStatus }) => transitionBatchStatus(id, status),
    onSuccess: invalidate,
  });
}

/** Saves the lots used by a batch as one atomic replacement. */
export function useReplaceBatchUsages() {
  const invalidate = useInvalidateBatches();
  return useMutation({
    mutationFn: ({ batchId, rows }: { batchId: string; rows: readonly NewBatchIngredientUsage[] }) =>
      replaceBatchUsages(batchId, rows),
    onSuccess: invalidate,
  });
}
