/**
 * The audit sync server as the program knows it today: a simulation that never touches the
 * network, waits a random time and fails at random, so the queue's retry and dead-letter
 * handling can be seen working.
 */

/** The server's answer to one batch. */
export interface SyncResult {
  ok: boolean;
  /** When ok. */
  syncedAt?: Date;
  /** When not ok. */
  error?: string;
  /** Only for a partial failure. */
  failedIds?: string[];
}

export interface SyncEntry {
  id: string;
}

export type SendBatch = (entries: readonly SyncEntry[]) => Promise<SyncResult>;

export const SIMULATED_ERRORS = [
  "Network timeout",
  "HTTP 503 Service Unavailable",
  "HTTP 500 Internal Server Error",
  "Connection refused",
] as const;

export const SIMULATED_FAILURE_RATE = 0.1;
export const SIMULATED_PARTIAL_RATE = 0.05;
export const SIMULATED_DELAY_MIN_MS = 200;
export const SIMULATED_DELAY_MAX_MS = 800;

export interface MockBackendDeps {
  /** Uniform in [0, 1); read at every call so a stubbed Math.random takes effect. */
  random?: () => number;
  sleep?: (ms: number) => Promise<void>;
  now?: () => Date;
}

const defaultSleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export function createMockBackend(deps: MockBackendDeps = {}): { syncBatchToBackend: SendBatch } {
  const random = () => (deps.random ?? Math.random)();
  const sleep = deps.sleep ?? defaultSleep;
  const now = deps.now ?? (() => new Date());

  async function syncBatchToBackend(entries: readonly SyncEntry[]): Promise<SyncResult> {
    if (entries.length === 0) return { ok: true, syncedAt: now() };
    await sleep(SIMULATED_DELAY_MIN_MS + random() * (SIMULATED_DELAY_MAX_MS - SIMULATED_DELAY_MIN_MS));
    if (random() < SIMULATED_FAILURE_RATE) {
      const pick = Math.min(Math.floor(random() * SIMULATED_ERRORS.length), SIMULATED_ERRORS.length - 1);
      return { ok: false, error: SIMULATED_ERRORS[pick] };
    }
    if (entries.length > 3 && random() < SIMULATED_PARTIAL_RATE) {
      const k = Math.min(random() < 0.5 ? 1 : 2, entries.length);
      return {
        ok: false,
        error: `Partial failure: ${k} entries rejected by validator`,
        failedIds: entries.slice(0, k).map((e) => e.id),
      };
    }
    return { ok: true, syncedAt: now() };
  }

  return { syncBatchToBackend };
}

export const { syncBatchToBackend } = createMockBackend();
