import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { incidentKeys } from "../model/keys";
import type { NewIncident } from "../model/types";
import { listIncidents, saveIncident } from "./repository";

export function useIncidents() {
  return useQuery({ queryKey: incidentKeys.lists(), queryFn: () => listIncidents() });
}

export function useUpsertIncident() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (input: NewIncident) => saveIncident(input),
    onSuccess: () => client.invalidateQueries({ queryKey: incidentKeys.all }),
  });
}
