import { createBrowserAdapter } from "./browser-adapter";
import { createBrowserStore, type BrowserStore } from "./browser-store";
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
} from "./browser-store";
export { getHostBridge, invokeHost, readRuntime, toError, type HostBridge, type HostChannel } from "./host";

const onHost = detectHost();

/** The browser database; constructing it opens nothing, so the desktop never touches IndexedDB. */
export const browserStore: BrowserStore = createBrowserStore();

/** The one storage adapter of the page, fixed when the code first loads. */
export const db: DbAdapter = onHost
  ? createSqliteAdapter(getHostBridge)
  : createBrowserAdapter(browserStore);

/** True when repositories must take the SQL branch. */
export const isSqlite = (adapter: DbAdapter = db): boolean => adapter.platform !== "browser-indexeddb";

publishRuntime(db.platform);
