import { db, getHostBridge, invokeHost, isSqlite, type DbAdapter, type HostBridge } from "@/shared/db";
import { STORAGE_KEYS } from "@/shared/constants";
import { APP_LOCAL_DATA } from "@/shared/lib/photo-storage";
import { yieldToPage } from "@/shared/lib/yield-to-page";
import { AUTO_BACKUP_VERSION, EXPORT_SLICE_CHARS, backupTextParts, exportBackup, type BackupFile } from "./backup";

export const BACKUPS_DIR = "backups";
export const MAX_BACKUPS = 30;
export const INITIAL_DELAY_MS = 30_000;
export const CHECK_INTERVAL_MS = 6 * 60 * 60 * 1000;
export const LAST_AUTO_BACKUP_KEY = STORAGE_KEYS.lastAutoBackup;

export interface AutoBackupDeps {
  adapter: DbAdapter;
  bridge: () => HostBridge | undefined;
  storage: () => Pick<Storage, "getItem" | "setItem"> | undefined;
  /** The file to write; the adapter's export unless a test gives its own. */
  exportFile?: (appVersion: string) => Promise<BackupFile>;
  log: Pick<Console, "info" | "warn">;
}

const defaults = (): AutoBackupDeps => ({
  adapter: db,
  bridge: getHostBridge,
  storage: () => {
    try {
      return globalThis.localStorage ?? undefined;
    } catch {
      return undefined;
    }
  },
  log: console,
});

/** The local calendar day as YYYYMMDD. */
export function localDateStamp(now: Date = new Date()): string {
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${now.getFullYear()}${pad(now.getMonth() + 1)}${pad(now.getDate())}`;
}

function readKey(deps: AutoBackupDeps): string | null {
  try {
    return deps.storage()?.getItem(LAST_AUTO_BACKUP_KEY) ?? null;
  } catch {
    return null;
  }
}

function requireBridge(deps: AutoBackupDeps): HostBridge {
  const bridge = deps.bridge();
  if (!bridge) throw new Error("Host bridge tidak tersedia (window.__SORVEL_HOST__)");
  return bridge;
}

async function rotate(host: HostBridge, deps: AutoBackupDeps): Promise<void> {
  try {
    const entries = await invokeHost<unknown>(host, "plugin:fs|read_dir", {
      path: BACKUPS_DIR,
      options: { baseDir: APP_LOCAL_DATA },
    });
    const names = (Array.isArray(entries) ? entries : [])
      .map((e) => (e as { name?: unknown })?.name)
      .filter((n): n is string => typeof n === "string" && n.endsWith(".json"))
      .sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
    const excess = names.slice(0, Math.max(0, names.length - MAX_BACKUPS));
    for (const name of excess) {
      await invokeHost(host, "plugin:fs|remove", {
        path: `${BACKUPS_DIR}/${name}`,
        options: { baseDir: APP_LOCAL_DATA },
      }).catch(() => undefined);
    }
    if (excess.length > 0) deps.log.info(`[auto-backup] rotated ${excess.length} old backup(s)`);
  } catch (e) {
    deps.log.warn("[auto-backup] rotation failed:", e);
  }
}

/** Bytes handed to the host per write: each one a short task for the page. */
export const WRITE_CHUNK_BYTES = 512 * 1024;

/**
 * Writes the file's compact JSON as UTF-8 a slice at a time between frames: the first chunk
 * replaces whatever the name held (a file cut short by an earlier run included), the others
 * are appended. A run that fails midway removes what it wrote. Returns the bytes written.
 */
export async function writeBackupFile(
  host: HostBridge,
  name: string,
  file: BackupFile,
  chunkBytes: number = WRITE_CHUNK_BYTES,
): Promise<number> {
  const encoder = new TextEncoder();
  let parts: Uint8Array[] = [];
  let pending = 0;
  let written = 0;
  const flush = async () => {
    const chunk = new Uint8Array(pending);
    let at = 0;
    for (const part of parts) {
      chunk.set(part, at);
      at += part.length;
    }
    parts = [];
    pending = 0;
    await invokeHost(host, "plugin:fs|write_file", chunk, {
      headers: {
        path: encodeURIComponent(name),
        options: JSON.stringify({ baseDir: APP_LOCAL_DATA, append: written > 0 }),
      },
    });
    written += chunk.length;
  };
  try {
    for (const text of backupTextParts(file, Math.min(EXPORT_SLICE_CHARS, chunkBytes))) {
      const part = encoder.encode(text);
      parts.push(part);
      pending += part.length;
      if (pending >= chunkBytes) await flush();
      await yieldToPage();
    }
    if (pending > 0) await flush();
  } catch (e) {
    if (written > 0) {
      await invokeHost(host, "plugin:fs|remove", { path: name, options: { baseDir: APP_LOCAL_DATA } }).catch(
        () => undefined,
      );
    }
    throw e;
  }
  return written;
}

/** One run: at most one file per local day, then the 30 newest are kept. Never throws. */
export async function runAutoBackup(
  appVersion: string = AUTO_BACKUP_VERSION,
  deps: AutoBackupDeps = defaults(),
): Promise<void> {
  const today = localDateStamp();
  if (readKey(deps) === today) return;
  let host: HostBridge;
  try {
    host = requireBridge(deps);
    const where = { path: BACKUPS_DIR, options: { baseDir: APP_LOCAL_DATA } };
    const exists = await invokeHost<unknown>(host, "plugin:fs|exists", where).catch(() => false);
    if (exists !== true) {
      await invokeHost(host, "plugin:fs|mkdir", {
        path: BACKUPS_DIR,
        options: { baseDir: APP_LOCAL_DATA, recursive: true },
      });
    }
    const file = deps.exportFile ? await deps.exportFile(appVersion) : await exportBackup(appVersion, deps.adapter);
    const name = `${BACKUPS_DIR}/${today}.json`;
    const size = await writeBackupFile(host, name, file);
    try {
      deps.storage()?.setItem(LAST_AUTO_BACKUP_KEY, today);
    } catch {
      // Unwritable storage only means the next run writes today's file again.
    }
    deps.log.info(`[auto-backup] saved ${name} (${(size / 1024).toFixed(1)} KB)`);
  } catch (e) {
    deps.log.warn("[auto-backup] export failed (non-fatal):", e);
    return;
  }
  await rotate(host, deps);
}

let armed = false;

/**
 * Arms the daily backup once per process: a first run 30 s after start, then one every 6 hours.
 * Only on the desktop host; runs never overlap and never reach the user.
 */
export function startAutoBackup(appVersion: string = AUTO_BACKUP_VERSION, deps?: Partial<AutoBackupDeps>): void {
  const full = { ...defaults(), ...deps };
  // Only the desktop has a backups folder to write the daily file into.
  if (armed || !isSqlite(full.adapter)) return;
  armed = true;
  let running = false;
  const tick = () => {
    if (running) return;
    running = true;
    void runAutoBackup(appVersion, full).finally(() => {
      running = false;
    });
  };
  setTimeout(tick, INITIAL_DELAY_MS);
  setInterval(tick, CHECK_INTERVAL_MS);
}

/** Forgets that the timers were armed. For tests. */
export function resetAutoBackup(): void {
  armed = false;
}
