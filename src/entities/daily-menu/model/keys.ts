export const dailyMenuKeys = {
  all: ["daily-menu"] as const,
  lists: () => ["daily-menu", "list"] as const,
  withRecipe: () => ["daily-menu", "with-recipe"] as const,
  byDate: (date: Date) => ["daily-menu", "by-date", date.toISOString()] as const,
  count: () => ["daily-menu", "count"] as const,
};
