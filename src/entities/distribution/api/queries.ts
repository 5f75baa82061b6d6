import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { distributionKeys } from "../model/keys";
import type { NewDistribution } from "../model/types";
import {
  deleteDistribution,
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

export function useUpsertDistribution() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (input: NewDistribution) => upsertDistribution(input),
    onSuccess: () => client.invalidateQueries({ queryKey: distributionKeys.all }),
  });
}

export function useDeleteDistribution() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (id: string) => deleteDistribution(id),
    onSuccess: () => client.invalidateQueries({ queryKey: distributionKeys.all }),
  });
}
