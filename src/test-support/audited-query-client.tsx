// Test-only: a query client wired as the page's, for hook tests that check the audit trail and
// which lists a change refreshes.
import { MutationCache, QueryClient, QueryClientProvider, type QueryKey } from "@tanstack/react-query";
import type { ReactNode } from "react";
import { vi } from "vitest";
import { writeAuditForMutation, type NewAuditLog } from "@/entities/audit-log";

export function setupAuditedClient() {
  const audit: NewAuditLog[] = [];
  // As the page's client: the audit writer sees every successful change.
  const client = new QueryClient({
    mutationCache: new MutationCache({
      onSuccess: (_d, _v, _c, mutation) =>
        writeAuditForMutation(mutation, { append: async (row) => void audit.push(row), userAgent: () => "UA" }),
    }),
    defaultOptions: { queries: { retry: false }, mutations: { retry: false } },
  });
  const invalidated: QueryKey[] = [];
  const original = client.invalidateQueries.bind(client);
  vi.spyOn(client, "invalidateQueries").mockImplementation((filters, options) => {
    invalidated.push(filters?.queryKey ?? []);
    return original(filters, options);
  });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>{children}</QueryClientProvider>
  );
  return { client, audit, invalidated, wrapper };
}
