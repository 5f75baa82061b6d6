import { useQuery } from "@tanstack/react-query";
import { auditKeys } from "../model/types";
import { listAuditLogs } from "./repository";

export function useRecentAuditLogs(limit = 100) {
  return useQuery({ queryKey: auditKeys.recent(limit), queryFn: () => listAuditLogs(limit) });
}
