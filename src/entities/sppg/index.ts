import type { DbAdapter } from "@/shared/db";
export { DEFAULT_TIMEZONE, type NewSppg, type Sppg, SPPG_SINGLETON_ID, sppgKeys } from "./model/types";
export { countSppg, getProfile, rowToSppg, sppgTable, upsertProfile } from "./api/repository";
export { useSppgProfile, useUpsertSppgProfile } from "./api/queries";
export { DEMO_SPPG_CODE } from "./lib/demo-code";
// The demo data loads only on a start that finds the table empty (`load` fetches it ahead).
const demoSet = () => import("./lib/seed");
export const seedSppgIfEmpty = Object.assign(
  (adapter?: DbAdapter, count?: number): Promise<void> => demoSet().then((m) => m.seedSppgIfEmpty(adapter, count)),
  { load: demoSet },
);
