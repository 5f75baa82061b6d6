import { MutationCache, QueryClient } from "@tanstack/react-query";
import { auditKeys, syncKeys, writeAuditForMutation, type AuditWriterDeps } from "@/entities/audit-log";

export const QUERY_STALE_MS = 30_000;
export const QUERY_GC_MS = 300_000;

/**
 * The one query cache of the page. The data is local, so it keeps working while the web view
 * reports itself offline.
 */
export function createQueryClient(audit: AuditWriterDeps = {}): QueryClient {
  // A stored audit row makes every loaded trail list (one per limit) and the sync counters stale.
  const onAppended = () => {
    void client.invalidateQueries({ queryKey: auditKeys.all });
    void client.invalidateQueries({ queryKey: syncKeys.stats });
  };
  const client: QueryClient = new QueryClient({
    mutationCache: new MutationCache({
      // Runs before the mutation's own onSuccess (its invalidations).
      onSuccess: (_data, _variables, _context, mutation) => writeAuditForMutation(mutation, { onAppended, ...audit }),
    }),
    defaultOptions: {
      queries: {
        staleTime: QUERY_STALE_MS,
        gcTime: QUERY_GC_MS,
        refetchOnWindowFocus: false,
        refetchOnReconnect: false,
        retry: 1,
        retryDelay: 1000,
        networkMode: "always",
      },
      mutations: {
        retry: 1,
        retryDelay: 1000,
        networkMode: "always",
      },
    },
  });
  return client;
}

export const queryClient = createQueryClient();
