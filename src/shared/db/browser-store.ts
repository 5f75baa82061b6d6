import Dexie from "dexie";
import { BROWSER_DB_NAME, BROWSER_DB_VERSION, BROWSER_STORES, type BrowserStore } from "./browser-schema";

export * from "./browser-schema";

export function createBrowserStore(name: string = BROWSER_DB_NAME): BrowserStore {
  const store = new Dexie(name) as BrowserStore;
  store.version(BROWSER_DB_VERSION).stores(BROWSER_STORES);
  return store;
}
