import type { DbAdapter } from "@/shared/db";
export { type NewSampleBank, SAMPLE_STATUSES, type SampleBank, type SampleStatus } from "./model/types";
export { STATUS_LABEL, STATUS_TONE } from "./model/status";
export { sampleKeys } from "./model/keys";
export { hoursUntilExpiry } from "./lib/expiry";
export { isSampleOnTime } from "./lib/on-time";
export {
  bulkDiscardExpiredSamples,
  bulkUpsertSamples,
  countSamples,
  deleteSample,
  getSample,
  listSamples,
  listSamplesWithRecipe,
  rowToSampleBank,
  sampleTable,
  upsertSample,
  type SampleWithRecipe,
} from "./api/repository";
export {
  useBulkDiscardExpiredSamples,
  useDeleteSample,
  useSamples,
  useSamplesWithRecipe,
  useUpsertSample,
} from "./api/queries";
// The demo data loads only on a start that finds the table empty (`load` fetches it ahead).
const demoSet = () => import("./lib/seed");
export const seedSamplesIfEmpty = Object.assign(
  (adapter?: DbAdapter, count?: number): Promise<void> => demoSet().then((m) => m.seedSamplesIfEmpty(adapter, count)),
  { load: demoSet },
);
