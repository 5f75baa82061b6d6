import type { DbAdapter } from "@/shared/db";
export {
  DEFAULT_TIMEZONE,
  type NewSppg,
  type Sppg,
  SPPG_SINGLETON_ID,
  sppgKeys,
} from "./model/types";
export {
  countSppg,
  getProfile,
  rowToSppg,
  sppgTable,
  upsertProfile,
} from "./api/repository";
export {
  useSppgProfile,
  useUpsertSppgProfile,
} from "./api/queries";
export { DEMO_SPPG_CODE } from "./lib/demo-code";
// The demo data loads only on a start that finds the table empty.
export const seedSppgIfEmpty = (adapter?: DbAdapter, count?: number): Promise<void> =>
  import("./lib/seed").then((m) => m.seedSppgIfEmpty(adapter, count));
