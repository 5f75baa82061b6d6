import type { BrowserStore } from "./browser-schema";
import { BROWSER_PLATFORM, type DbAdapter } from "./types";

export const RAW_SQL_UNSUPPORTED =
  "Raw SQL tidak didukung di browser (IndexedDB). Repository harus memakai operasi typed browserStore.";

/** `load` gives the browser database (loading Dexie on first use); `loaded` the one already loaded. */
export function createBrowserAdapter(load: () => Promise<BrowserStore>, loaded: () => BrowserStore | null): DbAdapter {
  return {
    platform: BROWSER_PLATFORM,
    async init() {
      await (await load()).open();
    },
    async execute() {
      throw new Error(RAW_SQL_UNSUPPORTED);
    },
    async select() {
      throw new Error(RAW_SQL_UNSUPPORTED);
    },
    async close() {
      loaded()?.close();
    },
  };
}
