import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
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

export const useUpsertSample = () =>
  useInvalidatingMutation((input: NewSampleBank) => upsertSample(input), [sampleKeys.all]);

export const useDeleteSample = () => useInvalidatingMutation((id: string) => deleteSample(id), [sampleKeys.all]);

export const useBulkDiscardExpiredSamples = () =>
  useInvalidatingMutation(() => bulkDiscardExpiredSamples(), [sampleKeys.all]);
