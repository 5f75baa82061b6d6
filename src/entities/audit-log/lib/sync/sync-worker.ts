import { isBrowserOnline, syncBatchToBackend, syncSwitch, type SendBatch } from "@/shared/lib/sync";
import * as queueApi from "../../api/sync-queue";
import type { AuditSyncCounts } from "../../api/sync-queue";
import type { AuditLog } from "../../model/types";

export const SYNC_BATCH_SIZE = 5;
export const SYNC_MAX_ATTEMPTS = 5;
export const SYNC_MAX_BATCHES = 20;
export const SYNC_INTERVAL_MS = 300_000;

export interface SyncStats {
  pending: number;
  synced: number;
  failed: number;
  deadLetter: number;
  /** Kept only in the page's memory. */
  lastSyncedAt: Date | null;
  lastError: string | null;
}

export interface SyncQueue {
  listPendingForSync: (maxAttempts: number, limit: number) => Promise<AuditLog[]>;
  getAuditSyncCounts: (maxAttempts: number) => Promise<AuditSyncCounts>;
  markBatchSynced: (ids: readonly string[], syncedAt: Date) => Promise<void>;
  incrementBatchAttempts: (ids: readonly string[], error: string) => Promise<void>;
  resetFailedAttempts: () => Promise<number>;
}

/** The window-like object the automatic triggers hang on. */
export interface SyncTriggers {
  addEventListener: (type: "online", listener: () => void) => void;
  removeEventListener: (type: "online", listener: () => void) => void;
  setInterval: (run: () => void, ms: number) => unknown;
  clearInterval: (handle: unknown) => void;
}

export interface SyncWorkerDeps {
  queue?: SyncQueue;
  send?: SendBatch;
  isEnabled?: () => boolean;
  isOnline?: () => boolean;
  now?: () => Date;
  triggers?: SyncTriggers;
  log?: (message: string, error: unknown) => void;
}

export interface SyncWorker {
  getSyncStats: () => Promise<SyncStats>;
  /** Rows marked sent; 0 when nothing was pending or all failed; -1 when off or busy. */
  flushOneBatch: () => Promise<number>;
  flushAll: (maxBatches?: number) => Promise<number>;
  resetFailedSync: () => Promise<number>;
  /** Safe to call again: the listener and the interval are registered once. */
  startAutoSync: (intervalMs?: number) => void;
  /** Removes the listener and the interval (tests, hot reload). */
  stopAutoSync: () => void;
}

const defaultQueue: SyncQueue = {
  listPendingForSync: (max, limit) => queueApi.listPendingForSync(max, limit),
  getAuditSyncCounts: (max) => queueApi.getAuditSyncCounts(max),
  markBatchSynced: (ids, at) => queueApi.markBatchSynced(ids, at),
  incrementBatchAttempts: (ids, error) => queueApi.incrementBatchAttempts(ids, error),
  resetFailedAttempts: () => queueApi.resetFailedAttempts(),
};

function windowTriggers(): SyncTriggers | undefined {
  if (typeof window === "undefined") return undefined;
  return {
    addEventListener: (type, listener) => window.addEventListener(type, listener),
    removeEventListener: (type, listener) => window.removeEventListener(type, listener),
    setInterval: (run, ms) => window.setInterval(run, ms),
    clearInterval: (handle) => window.clearInterval(handle as number),
  };
}

export function createSyncWorker(deps: SyncWorkerDeps = {}): SyncWorker {
  const queue = deps.queue ?? defaultQueue;
  const send = deps.send ?? syncBatchToBackend;
  const isEnabled = deps.isEnabled ?? syncSwitch.isSyncEnabled;
  const isOnline = deps.isOnline ?? isBrowserOnline;
  const now = deps.now ?? (() => new Date());
  const log = deps.log ?? ((message, error) => console.error(message, error));

  let inFlight = false;
  let lastSyncedAt: Date | null = null;
  let lastError: string | null = null;
  let intervalHandle: unknown = null;
  let onlineListener: (() => void) | null = null;
  let activeTriggers: SyncTriggers | undefined;

  async function getSyncStats(): Promise<SyncStats> {
    const counts = await queue.getAuditSyncCounts(SYNC_MAX_ATTEMPTS);
    return {
      pending: counts.pending,
      synced: counts.synced,
      failed: counts.failed,
      deadLetter: counts.deadLetter,
      lastSyncedAt,
      lastError,
    };
  }

  async function sendBatch(): Promise<number> {
    const batch = await queue.listPendingForSync(SYNC_MAX_ATTEMPTS, SYNC_BATCH_SIZE);
    if (batch.length === 0) return 0;
    const result = await send(batch);
    const at = now();
    if (result.ok) {
      await queue.markBatchSynced(
        batch.map((row) => row.id),
        result.syncedAt ?? at,
      );
      lastSyncedAt = at;
      lastError = null;
      return batch.length;
    }
    // A rejection that names none of this batch's rows counts for the whole batch, so a
    // failure is never recorded as sent.
    const named = new Set(result.failedIds ?? []);
    const matched = batch.filter((row) => named.has(row.id));
    const failed = matched.length > 0 ? matched : batch;
    const error = result.error || "Unknown error";
    await queue.incrementBatchAttempts(
      failed.map((row) => row.id),
      error,
    );
    lastError = error;
    const accepted = matched.length > 0 ? batch.filter((row) => !named.has(row.id)) : [];
    if (accepted.length > 0) {
      await queue.markBatchSynced(
        accepted.map((row) => row.id),
        at,
      );
      lastSyncedAt = at;
      return accepted.length;
    }
    return 0;
  }

  async function flushOneBatch(): Promise<number> {
    if (!isEnabled() || inFlight) return -1;
    inFlight = true;
    try {
      return await sendBatch();
    } finally {
      inFlight = false;
    }
  }

  async function flushAll(maxBatches = SYNC_MAX_BATCHES): Promise<number> {
    if (!isEnabled()) return 0;
    let total = 0;
    for (let i = 0; i < maxBatches; i += 1) {
      const sent = await flushOneBatch();
      if (sent <= 0) break;
      total += sent;
    }
    return total;
  }

  function run(label: string) {
    flushAll().catch((error: unknown) => log(`[sync] ${label} flush failed:`, error));
  }

  function startAutoSync(intervalMs = SYNC_INTERVAL_MS): void {
    const triggers = deps.triggers ?? windowTriggers();
    if (triggers && !activeTriggers) {
      activeTriggers = triggers;
      onlineListener = () => run("online");
      triggers.addEventListener("online", onlineListener);
      intervalHandle = triggers.setInterval(() => {
        if (isOnline()) run("periodic");
      }, intervalMs);
    }
    if (isOnline()) run("initial");
  }

  function stopAutoSync(): void {
    if (!activeTriggers) return;
    if (onlineListener) activeTriggers.removeEventListener("online", onlineListener);
    activeTriggers.clearInterval(intervalHandle);
    activeTriggers = undefined;
    onlineListener = null;
    intervalHandle = null;
  }

  return {
    getSyncStats,
    flushOneBatch,
    flushAll,
    resetFailedSync: () => queue.resetFailedAttempts(),
    startAutoSync,
    stopAutoSync,
  };
}

/** The page's one worker. */
export const syncWorker = createSyncWorker();
export const { getSyncStats, flushOneBatch, flushAll, resetFailedSync, startAutoSync, stopAutoSync } = syncWorker;
