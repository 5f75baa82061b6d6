import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { existsSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { createSqliteAdapter } from "@/shared/db/sqlite-adapter";
import type { DbAdapter, HostBridge } from "@/shared/db";
import { smallBackup } from "@/test-support/backup-fixtures";
import { realHostAvailable, startRealHost, type RealHost } from "@/test-support/real-host";
import {
  localDateStamp,
  resetAutoBackup,
  runAutoBackup,
  startAutoBackup,
  writeBackupFile,
  type AutoBackupDeps,
} from "./lib/autoBackup";
import { restoreBackup } from "./lib/backup";
import { generateBackup } from "@/test-support/backup-fixtures";

const SQLITE = { platform: "desktop-sqlite" } as DbAdapter;

/** The host's file commands over a map of "backups/<name>" → text. */
function memoryHost(files = new Map<string, string>()) {
  const calls: string[] = [];
  const fail = new Set<string>();
  // The write that fails: null for none, 0 for the next one, 1 for the one after it, ...
  let failWrite: number | null = null;
  let folder = false;
  const bridge: HostBridge = {
    convertFileSrc: (p) => p,
    invoke: async (cmd, args, options) => {
      calls.push(cmd);
      if (fail.has(cmd)) throw `${cmd} refused`;
      const path = (args as { path?: string })?.path;
      switch (cmd) {
        case "plugin:fs|exists":
          return folder;
        case "plugin:fs|mkdir":
          folder = true;
          return null;
        case "plugin:fs|write_file": {
          const name = decodeURIComponent(options!.headers!.path);
          const append = (JSON.parse(options!.headers!.options) as { append?: boolean }).append === true;
          const text = new TextDecoder().decode(args as Uint8Array);
          if (failWrite !== null && failWrite-- === 0) throw `${cmd} refused`;
          files.set(name, append ? (files.get(name) ?? "") + text : text);
          return null;
        }
        case "plugin:fs|read_dir":
          return [...files.keys()].map((k) => ({
            name: k.slice("backups/".length),
            isFile: true,
            isDirectory: false,
            isSymlink: false,
          }));
        case "plugin:fs|remove":
          files.delete(path!);
          return null;
        default:
          throw `unexpected ${cmd}`;
      }
    },
  };
  return {
    bridge,
    files,
    calls,
    fail,
    failWriteAfter: (n: number) => {
      failWrite = n;
    },
  };
}

function memoryStorage() {
  const data = new Map<string, string>();
  return {
    data,
    storage: { getItem: (k: string) => data.get(k) ?? null, setItem: (k: string, v: string) => void data.set(k, v) },
  };
}

function deps(host: ReturnType<typeof memoryHost>, store = memoryStorage()) {
  const log = { info: vi.fn(), warn: vi.fn() };
  const exportFile = vi.fn(async (version: string) => ({ ...smallBackup(), appVersion: version }));
  const full: AutoBackupDeps = {
    adapter: SQLITE,
    bridge: () => host.bridge,
    storage: () => store.storage,
    exportFile,
    log,
  };
  return { full, log, store, exportFile };
}

describe("automatic backup with a mocked clock", () => {
  beforeEach(() => {
    resetAutoBackup();
    vi.useFakeTimers({ now: new Date(2026, 11, 16, 8, 0, 0) });
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it("writes the day's compact file 30 s after start and none again that day", async () => {
    const host = memoryHost();
    const { full, log, store } = deps(host);
    startAutoBackup("0.2.0", full);
    startAutoBackup("0.2.0", full); // armed once per process

    await vi.advanceTimersByTimeAsync(29_999);
    expect(host.files.size).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    await vi.waitFor(() => expect(store.data.get("sorvel-last-auto-backup")).toBe("20261216"));
    expect([...host.files.keys()]).toEqual(["backups/20261216.json"]);
    const text = host.files.get("backups/20261216.json")!;
    expect(text).not.toMatch(/\n| {2}/);
    expect(JSON.parse(text)).toMatchObject({ $schema: "sorvel-backup-v1", appVersion: "0.2.0" });
    expect(store.data.get("sorvel-last-auto-backup")).toBe("20261216");
    expect(log.info).toHaveBeenCalledWith(
      `[auto-backup] saved backups/20261216.json (${(new TextEncoder().encode(text).length / 1024).toFixed(1)} KB)`,
    );
    expect(host.calls.slice(0, 2)).toEqual(["plugin:fs|exists", "plugin:fs|mkdir"]);

    // The 6-hour run at 14:00 and the one at 20:00 are the same day: nothing more.
    await vi.advanceTimersByTimeAsync(12 * 60 * 60 * 1000);
    expect(host.files.size).toBe(1);
    // The run at 02:00 the next day writes that day's file.
    await vi.advanceTimersByTimeAsync(6 * 60 * 60 * 1000);
    await vi.waitFor(() => expect(store.data.get("sorvel-last-auto-backup")).toBe("20261217"));
    expect([...host.files.keys()]).toEqual(["backups/20261216.json", "backups/20261217.json"]);
  });

  it("keeps the 30 newest of 31 files", async () => {
    const files = new Map<string, string>();
    for (let day = 1; day <= 30; day += 1) files.set(`backups/202611${String(day).padStart(2, "0")}.json`, "{}");
    files.set("backups/notes.txt", "not a backup");
    const host = memoryHost(files);
    const { full, log } = deps(host);
    await runAutoBackup("0.2.0", full);
    const names = [...files.keys()].sort();
    expect(names).toHaveLength(31);
    expect(names).not.toContain("backups/20261101.json");
    expect(names).toContain("backups/20261102.json");
    expect(names).toContain("backups/20261216.json");
    expect(names).toContain("backups/notes.txt");
    expect(log.info).toHaveBeenCalledWith("[auto-backup] rotated 1 old backup(s)");
  });

  it.each([
    ["the write", "plugin:fs|write_file"],
    ["the folder", "plugin:fs|mkdir"],
  ])("logs a failure of %s, stores no date and tries again at the next run", async (_label, cmd) => {
    const host = memoryHost();
    host.fail.add(cmd);
    const { full, log, store } = deps(host);
    await runAutoBackup("0.2.0", full);
    expect(log.warn).toHaveBeenCalledWith("[auto-backup] export failed (non-fatal):", expect.any(Error));
    expect(store.data.has("sorvel-last-auto-backup")).toBe(false);
    host.fail.clear();
    await runAutoBackup("0.2.0", full);
    expect(host.files.has("backups/20261216.json")).toBe(true);
  });

  it("writes a long file in chunks that add up to the compact text, over a longer one cut short", async () => {
    const file = generateBackup({ schools: 40, suppliers: 40 });
    const host = memoryHost(new Map([["backups/20261216.json", "x".repeat(100_000)]]));
    const size = await writeBackupFile(host.bridge, "backups/20261216.json", file, 2000);
    const text = JSON.stringify(file);
    expect(host.files.get("backups/20261216.json")).toBe(text);
    expect(size).toBe(new TextEncoder().encode(text).length);
    expect(host.calls.filter((c) => c === "plugin:fs|write_file").length).toBeGreaterThan(3);
  });

  it("removes what a write that fails midway left, stores no date and logs it", async () => {
    const host = memoryHost();
    const { full, log, store } = deps(host);
    full.exportFile = async () => generateBackup({ schools: 800 });
    host.failWriteAfter(1);
    await runAutoBackup("0.2.0", full);
    expect(host.calls.filter((c) => c === "plugin:fs|write_file")).toHaveLength(2);
    expect(host.files.has("backups/20261216.json")).toBe(false);
    expect(store.data.has("sorvel-last-auto-backup")).toBe(false);
    expect(log.warn).toHaveBeenCalledWith("[auto-backup] export failed (non-fatal):", expect.any(Error));
  });

  it("logs a failed listing as a rotation failure after the file is saved", async () => {
    const host = memoryHost();
    host.fail.add("plugin:fs|read_dir");
    const { full, log, store } = deps(host);
    await runAutoBackup("0.2.0", full);
    expect(store.data.get("sorvel-last-auto-backup")).toBe("20261216");
    expect(log.warn).toHaveBeenCalledWith("[auto-backup] rotation failed:", expect.any(Error));
  });

  it("arms nothing outside the desktop host", async () => {
    const host = memoryHost();
    const { full } = deps(host);
    startAutoBackup("0.2.0", { ...full, adapter: { platform: "browser-indexeddb" } as DbAdapter });
    await vi.advanceTimersByTimeAsync(60_000);
    expect(host.calls).toEqual([]);
  });

  it("names the day by the local calendar", () => {
    // 23:30 UTC on the 15th is already the 16th in Jakarta.
    expect(localDateStamp(new Date(Date.UTC(2026, 11, 15, 23, 30)))).toBe("20261216");
  });
});

describe.skipIf(!realHostAvailable())("automatic backup on the real host", () => {
  let host: RealHost;
  let sql: DbAdapter;
  beforeAll(async () => {
    host = await startRealHost();
    sql = createSqliteAdapter(() => ({ invoke: host.invoke, convertFileSrc: (p) => p }));
    await restoreBackup(smallBackup(), sql);
  });
  afterAll(async () => host?.stop());

  it("writes the file into the backups folder and rotates it to 30 files", async () => {
    const store = memoryStorage();
    const log = { info: vi.fn(), warn: vi.fn() };
    const full: AutoBackupDeps = {
      adapter: sql,
      bridge: () => ({ invoke: host.invoke, convertFileSrc: (p) => p }),
      storage: () => store.storage,
      log,
    };
    await runAutoBackup("0.2.0", full);
    expect(log.warn).not.toHaveBeenCalled();
    const today = localDateStamp();
    const backups = findBackupsFolder(host.dataHome);
    const written = JSON.parse(readFileSync(join(backups, `${today}.json`), "utf8"));
    expect(written).toMatchObject({ $schema: "sorvel-backup-v1", appVersion: "0.2.0", counts: { schools: 3 } });

    for (let day = 1; day <= 30; day += 1)
      writeFileSync(join(backups, `200001${String(day).padStart(2, "0")}.json`), "{}");
    store.data.clear();
    await runAutoBackup("0.2.0", full);
    const names = readdirSync(backups).sort();
    expect(names).toHaveLength(30);
    expect(names[0]).toBe("20000102.json");
    expect(names).toContain(`${today}.json`);
  });
});

/** The backups folder below the local data folder of the application identifier. */
function findBackupsFolder(root: string): string {
  for (const entry of readdirSync(root, { withFileTypes: true })) {
    if (!entry.isDirectory()) continue;
    const candidate = join(root, entry.name, "backups");
    if (existsSync(candidate)) return candidate;
  }
  throw new Error(`no backups folder below ${root}`);
}
