export const qcLogKeys = {
  all: ["qc-log"] as const,
  lists: () => ["qc-log", "list"] as const,
  count: () => ["qc-log", "count"] as const,
};
