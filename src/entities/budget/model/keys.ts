export const budgetKeys = {
  all: ["budget"] as const,
  lists: () => ["budget", "list"] as const,
  byMonth: (fiscalMonth: string) => ["budget", "month", fiscalMonth] as const,
};
