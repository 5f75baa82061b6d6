export const txnKeys = {
  all: ["transaction"] as const,
  lists: () => ["transaction", "list"] as const,
  count: () => ["transaction", "count"] as const,
};
