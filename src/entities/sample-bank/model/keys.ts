export const sampleKeys = {
  all: ["sample-bank"] as const,
  lists: () => ["sample-bank", "list"] as const,
  withRecipe: () => ["sample-bank", "with-recipe"] as const,
  count: () => ["sample-bank", "count"] as const,
};
