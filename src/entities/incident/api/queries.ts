import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { incidentKeys } from "../model/keys";
import type { NewIncident } from "../model/types";
import { listIncidents, saveIncident } from "./repository";

export function useIncidents() {
  return useQuery({ queryKey: incidentKeys.lists(), queryFn: () => listIncidents() });
}

export const useUpsertIncident = () =>
  useInvalidatingMutation((input: NewIncident) => saveIncident(input), [incidentKeys.all]);
