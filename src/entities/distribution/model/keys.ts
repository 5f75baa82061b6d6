export const distributionKeys = {
  all: ["distribution"] as const,
  lists: () => ["distribution", "list"] as const,
  withSchool: () => ["distribution", "with-school"] as const,
  detail: (id: string) => ["distribution", "detail", id] as const,
  count: () => ["distribution", "count"] as const,
};
