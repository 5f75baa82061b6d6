export const txnKeys = {
  all: ["transaction"] as const,
  lists: () => ["transaction", "list"] as const,
  count: () => ["transaction", "count"] as const,
  expenses: (from: number, to: number) => ["transaction", "expenses", from, to] as const,
};
