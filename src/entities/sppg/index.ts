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
export { DEMO_SPPG_CODE, seedSppgIfEmpty } from "./lib/seed";
