import { invokeHost, type HostBridge } from "./host";
import { SQLITE_PLATFORM, type DbAdapter, type Row, type SqlValue } from "./types";

export const DATABASE_URL = "sqlite:sorvel.db";

export function openFailureMessage(hostText: string): string {
  return (
    `SQL plugin gagal load ${DATABASE_URL} — ${hostText || "unknown"}. ` +
    "Periksa SQL migrasi (syntax error?) atau apakah capability mengizinkan perintah plugin:sql."
  );
}

/**
 * The desktop adapter: SQL text with numbered parameters, run by the host's SQL commands.
 * The database is loaded once; concurrent first calls share one load, and a failed load is
 * forgotten so the next call tries again.
 */
export function createSqliteAdapter(getBridge: () => HostBridge | undefined): DbAdapter {
  let handle: string | null = null;
  let opening: Promise<string> | null = null;

  function bridge(): HostBridge {
    const b = getBridge();
    if (!b) throw new Error("Host bridge tidak tersedia (window.__SORVEL_HOST__)");
    return b;
  }

  function open(): Promise<string> {
    if (handle !== null) return Promise.resolve(handle);
    if (opening) return opening;
    opening = (async () => {
      try {
        const loaded = await invokeHost<unknown>(bridge(), "plugin:sql|load", { db: DATABASE_URL });
        handle = typeof loaded === "string" && loaded ? loaded : DATABASE_URL;
        return handle;
      } catch (e) {
        throw new Error(openFailureMessage(e instanceof Error ? e.message : ""), { cause: e });
      } finally {
        opening = null;
      }
    })();
    return opening;
  }

  return {
    platform: SQLITE_PLATFORM,
    async init() {
      await open();
    },
    async execute(sql, params: readonly SqlValue[] = []) {
      const dbUrl = await open();
      const reply = await invokeHost<unknown>(bridge(), "plugin:sql|execute", {
        db: dbUrl,
        query: sql,
        values: params,
      });
      const rowsAffected = Array.isArray(reply) ? Number(reply[0] ?? 0) : 0;
      return { rowsAffected };
    },
    async select<T extends Row = Row>(sql: string, params: readonly SqlValue[] = []) {
      const dbUrl = await open();
      const rows = await invokeHost<unknown>(bridge(), "plugin:sql|select", {
        db: dbUrl,
        query: sql,
        values: params,
      });
      return (Array.isArray(rows) ? rows : []) as T[];
    },
    async close() {
      if (handle === null) return;
      handle = null;
      await invokeHost(bridge(), "plugin:sql|close", {});
    },
  };
}
