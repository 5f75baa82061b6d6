export const batchKeys = {
  all: ["production-batch"] as const,
  lists: () => ["production-batch", "list"] as const,
  withRecipe: () => ["production-batch", "with-recipe"] as const,
  detail: (id: string) => ["production-batch", "detail", id] as const,
  count: () => ["production-batch", "count"] as const,
  usages: (batchId: string) => ["production-batch", "usages", batchId] as const,
};
