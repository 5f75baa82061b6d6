import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { sampleKeys } from "../model/keys";
import type { NewSampleBank } from "../model/types";
import {
  bulkDiscardExpiredSamples,
  deleteSample,
  listSamples,
  listSamplesWithRecipe,
  upsertSample,
} from "./repository";

export function useSamples() {
  return useQuery({ queryKey: sampleKeys.lists(), queryFn: () => listSamples() });
}

export function useSamplesWithRecipe() {
  return useQuery({ queryKey: sampleKeys.withRecipe(), queryFn: () => listSamplesWithRecipe() });
}

function useInvalidateSamples() {
  const client = useQueryClient();
  return () => client.invalidateQueries({ queryKey: sampleKeys.all });
}

export function useUpsertSample() {
  const invalidate = useInvalidateSamples();
  return useMutation({ mutationFn: (input: NewSampleBank) => upsertSample(input), onSuccess: invalidate });
}

export function useDeleteSample() {
  const invalidate = useInvalidateSamples();
  return useMutation({ mutationFn: (id: string) => deleteSample(id), onSuccess: invalidate });
}

export function useBulkDiscardExpiredSamples() {
  const invalidate = useInvalidateSamples();
  return useMutation({ mutationFn: () => bulkDiscardExpiredSamples(), onSuccess: invalidate });
}
