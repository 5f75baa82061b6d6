import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { qcLogKeys } from "../model/keys";
import type { NewQcLog } from "../model/types";
import { listQcLogs, saveQcLog } from "./repository";

export function useQcLogs() {
  return useQuery({ queryKey: qcLogKeys.lists(), queryFn: () => listQcLogs() });
}

export function useUpsertQcLog() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (input: NewQcLog) => saveQcLog(input),
    onSuccess: () => client.invalidateQueries({ queryKey: qcLogKeys.all }),
  });
}
