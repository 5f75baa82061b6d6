import type { DbAdapter } from "@/shared/db";
import { markStartup } from "@/shared/lib/startup-marks";

export interface SeedStep {
  name: string;
  /** Fills the kind's table when it is empty; `count` is its row count when already read. */
  run: (count?: number) => Promise<unknown>;
  /** Fetches the step's code ahead of its turn. */
  load?: () => Promise<unknown>;
}

export interface StartupSteps {
  db: Pick<DbAdapter, "init">;
  initPhotoStorage: () => Promise<unknown>;
  isSeedSkipped: () => boolean;
  seeds: readonly SeedStep[];
  /**
   * Every seeded table's row count by step name, read in one go; null, or a failure, leaves
   * each step to count its own table.
   */
  seedCounts?: () => Promise<Readonly<Record<string, number>> | null>;
}

export interface StartupLog {
  info: (...args: unknown[]) => void;
  warn: (...args: unknown[]) => void;
  error: (...args: unknown[]) => void;
}

/**
 * Opens the store (required), prepares the photo folder and seeds empty tables. Only the open
 * may fail start-up; the other steps log and go on.
 */
export async function runStartup(steps: StartupSteps, log: StartupLog = console): Promise<void> {
  try {
    markStartup("db-open-start");
    await steps.db.init();
    markStartup("db-open-end");
    try {
      await steps.initPhotoStorage();
    } catch (error) {
      log.warn("[bootstrap] photo-storage init failed (non-fatal):", error);
    }
    if (steps.isSeedSkipped()) {
      log.info("[bootstrap] seed skipped (user opted out via Hapus Semua Data)");
      return;
    }
    markStartup("seed-start");
    let counts: Readonly<Record<string, number>> | null = null;
    try {
      counts = (await steps.seedCounts?.()) ?? null;
    } catch (error) {
      log.warn("[bootstrap] seed counts failed (non-fatal):", error);
    }
    // The demo sets of the empty tables are fetched together; they are written one by one.
    for (const seed of steps.seeds) {
      if (counts?.[seed.name] === 0) void seed.load?.().catch(() => undefined);
    }
    for (const seed of steps.seeds) {
      const count = counts?.[seed.name];
      // A table with rows keeps them: its step has nothing to do.
      if (count !== undefined && count > 0) continue;
      try {
        await seed.run(count);
      } catch (error) {
        log.warn(`[bootstrap] seed ${seed.name} failed (non-fatal):`, error);
      }
    }
    markStartup("seed-end");
  } catch (error) {
    log.error("[bootstrap] failed:", error);
    throw error;
  }
}

/** Background work started once the gate is ready. */
export interface AfterReady {
  startAutoSync: () => unknown;
  startAutoBackup: () => unknown;
}

export function startBackgroundWork(after: AfterReady, log: StartupLog = console): void {
  for (const [name, start] of [
    ["sync", after.startAutoSync],
    ["auto-backup", after.startAutoBackup],
  ] as const) {
    try {
      void Promise.resolve(start()).catch((error: unknown) => log.error(`[${name}] start failed:`, error));
    } catch (error) {
      log.error(`[${name}] start failed:`, error);
    }
  }
}

/** Start-up result shared by every mount of the gate: runs once per page, even in strict mode. */
let once: Promise<void> | null = null;
export function startupOnce(run: () => Promise<void>): Promise<void> {
  once ??= run();
  return once;
}

/** Test hook: forget the page's start-up. */
export function resetStartupForTests(): void {
  once = null;
}
