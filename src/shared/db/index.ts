import { createBrowserAdapter } from "./browser-adapter";
import type { BrowserStore } from "./browser-schema";
import { detectHost, getHostBridge, publishRuntime } from "./host";
import { createSqliteAdapter } from "./sqlite-adapter";
import type { DbAdapter } from "./types";

export * from "./types";
export { DATABASE_URL, openFailureMessage } from "./sqlite-adapter";
export { RAW_SQL_UNSUPPORTED } from "./browser-adapter";
export {
  BROWSER_DB_NAME,
  BROWSER_DB_VERSION,
  BROWSER_STORES,
  storeTable,
  type BrowserStore,
  type BrowserStoreName,
  type StoredRecord,
} from "./browser-schema";
export { getHostBridge, invokeHost, readRuntime, toError, type HostBridge, type HostChannel } from "./host";

const onHost = detectHost();

let loadedStore: BrowserStore | null = null;
let loadingStore: Promise<BrowserStore> | null = null;

/**
 * The browser database, with Dexie, loaded on first use: only a page without the host ever
 * fetches it. Loading opens nothing; the adapter's `init` opens it.
 */
export function loadBrowserStore(): Promise<BrowserStore> {
  loadingStore ??= import("./browser-store").then((m) => (loadedStore = m.createBrowserStore()));
  return loadingStore;
}

/** The one storage adapter of the page, fixed when the code first loads. */
export const db: DbAdapter = onHost
  ? createSqliteAdapter(getHostBridge)
  : createBrowserAdapter(loadBrowserStore, () => loadedStore);

/** True when repositories must take the SQL branch. */
export const isSqlite = (adapter: DbAdapter = db): boolean => adapter.platform !== "browser-indexeddb";

publishRuntime(db.platform);
