import type { BrowserStore } from "./browser-store";
import { BROWSER_PLATFORM, type DbAdapter } from "./types";

export const RAW_SQL_UNSUPPORTED =
  "Raw SQL tidak didukung di browser (IndexedDB). Repository harus memakai operasi typed browserStore.";

export function createBrowserAdapter(store: BrowserStore): DbAdapter {
  return {
    platform: BROWSER_PLATFORM,
    async init() {
      await store.open();
    },
    async execute() {
      throw new Error(RAW_SQL_UNSUPPORTED);
    },
    async select() {
      throw new Error(RAW_SQL_UNSUPPORTED);
    },
    async close() {
      store.close();
    },
  };
}
