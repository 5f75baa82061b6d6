import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { distributionKeys } from "../model/keys";
import type { NewDistribution } from "../model/types";
import {
  deleteDistribution,
  getDistribution,
  listDistributions,
  listDistributionsWithSchool,
  upsertDistribution,
} from "./repository";

export function useDistributions() {
  return useQuery({ queryKey: distributionKeys.lists(), queryFn: () => listDistributions() });
}

export function useDistributionsWithSchool() {
  return useQuery({ queryKey: distributionKeys.withSchool(), queryFn: () => listDistributionsWithSchool() });
}

/** One delivery by id; null when it does not exist. */
export function useDistribution(id: string | null | undefined) {
  return useQuery({
    queryKey: distributionKeys.detail(id ?? ""),
    queryFn: () => getDistribution(id as string),
    enabled: !!id,
  });
}

export const useUpsertDistribution = () =>
  useInvalidatingMutation((input: NewDistribution) => upsertDistribution(input), [distributionKeys.all]);

export const useDeleteDistribution = () =>
  useInvalidatingMutation((id: string) => deleteDistribution(id), [distributionKeys.all]);
