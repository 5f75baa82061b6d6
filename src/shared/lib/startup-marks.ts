/**
 * Named moments of start-up on the page's performance timeline ("sorvel:<name>"), so the
 * start-up benchmark can say where the time goes. Marks cost next to nothing and are never
 * read by the interface itself.
 */
export type StartupMark =
  | "entry-run"
  | "db-open-start"
  | "db-open-end"
  | "seed-start"
  | "seed-end"
  | "route-rendered"
  | "route-drawn"
  | "dashboard-data";

export function markStartup(name: StartupMark): void {
  try {
    globalThis.performance?.mark?.(`sorvel:${name}`);
  } catch {
    // No performance timeline: nothing to record.
  }
}
