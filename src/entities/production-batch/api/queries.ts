import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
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
    queryFn: () => getBatch(id as string),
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

export const useUpsertBatch = () =>
  useInvalidatingMutation((input: NewProductionBatch) => upsertBatch(input), [batchKeys.all]);

export const useTransitionBatch = () =>
  useInvalidatingMutation(
    ({ id, status }: { id: string; status: BatchStatus }) => transitionBatchStatus(id, status),
    [batchKeys.all],
  );

/** Saves the lots used by a batch as one atomic replacement. */
export const useReplaceBatchUsages = () =>
  useInvalidatingMutation(
    ({ batchId, rows }: { batchId: string; rows: readonly NewBatchIngredientUsage[] }) =>
      replaceBatchUsages(batchId, rows),
    [batchKeys.all],
  );
