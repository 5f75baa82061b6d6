import { useEffect } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { db } from "@/shared/db";
import { recordStore } from "@/shared/lib/record-store";
import { auditKind } from "../../api/repository";
import { getSyncStats, type SyncStats } from "./sync-worker";

export const syncKeys = {
  stats: ["sync", "stats"] as const,
};

export const SYNC_STATS_FRESH_MS = 2_000;
export const SYNC_STATS_POLL_DESKTOP_MS = 5_000;
export const SYNC_STATS_POLL_BROWSER_MS = 30_000;

/** Queue counters for the badge and the panel; `read` lets a caller bring its own worker. */
export function useSyncStats(read: () => Promise<SyncStats> = getSyncStats) {
  const client = useQueryClient();
  // A store that tells about its own writes (the browser's) lets the counters follow new audit
  // rows at once; otherwise they follow the faster poll.
  const watched = recordStore(db).notifiesWrites;
  useEffect(() => {
    const stop = recordStore(db).watch(auditKind, () => {
      void client.invalidateQueries({ queryKey: syncKeys.stats });
    });
    return () => stop?.();
  }, [client]);

  return useQuery({
    queryKey: syncKeys.stats,
    queryFn: read,
    staleTime: SYNC_STATS_FRESH_MS,
    refetchInterval: watched ? SYNC_STATS_POLL_BROWSER_MS : SYNC_STATS_POLL_DESKTOP_MS,
  });
}
