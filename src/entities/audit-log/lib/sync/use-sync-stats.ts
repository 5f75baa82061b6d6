import { useEffect } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { browserStore, db, isSqlite } from "@/shared/db";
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
  const desktop = isSqlite(db);

  // The browser store tells about its own writes, so the counters follow new audit rows at
  // once there instead of waiting for the slower poll.
  useEffect(() => {
    if (desktop) return;
    const table = browserStore.table("auditLogs");
    let scheduled = false;
    const changed = () => {
      if (scheduled) return;
      scheduled = true;
      // Outside the store's transaction, which must not see the refetch.
      setTimeout(() => {
        scheduled = false;
        void client.invalidateQueries({ queryKey: syncKeys.stats });
      }, 0);
    };
    table.hook("creating", changed);
    table.hook("updating", changed);
    return () => {
      table.hook("creating").unsubscribe(changed);
      table.hook("updating").unsubscribe(changed);
    };
  }, [client, desktop]);

  return useQuery({
    queryKey: syncKeys.stats,
    queryFn: read,
    staleTime: SYNC_STATS_FRESH_MS,
    refetchInterval: desktop ? SYNC_STATS_POLL_DESKTOP_MS : SYNC_STATS_POLL_BROWSER_MS,
  });
}
