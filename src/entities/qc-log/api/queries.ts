import { useQuery } from "@tanstack/react-query";
import { useInvalidatingMutation } from "@/shared/lib/invalidating-mutation";
import { qcLogKeys } from "../model/keys";
import type { NewQcLog } from "../model/types";
import { listQcLogs, saveQcLog } from "./repository";

export function useQcLogs() {
  return useQuery({ queryKey: qcLogKeys.lists(), queryFn: () => listQcLogs() });
}

export const useUpsertQcLog = () => useInvalidatingMutation((input: NewQcLog) => saveQcLog(input), [qcLogKeys.all]);
