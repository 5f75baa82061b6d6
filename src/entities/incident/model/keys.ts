export const incidentKeys = {
  all: ["incident"] as const,
  lists: () => ["incident", "list"] as const,
  count: () => ["incident", "count"] as const,
};
