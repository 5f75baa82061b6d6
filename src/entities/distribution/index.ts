import type { DbAdapter } from "@/shared/db";
export { DIST_STATUSES, type Distribution, type DistStatus, type NewDistribution } from "./model/types";
export { STATUS_LABEL, STATUS_TONE } from "./model/status";
export { distributionKeys } from "./model/keys";
export {
  bulkUpsertDistributions,
  countDistributions,
  deleteDistribution,
  distributionTable,
  getDistribution,
  listDistributions,
  listDistributionsWithSchool,
  rowToDistribution,
  upsertDistribution,
  type DistributionWithSchool,
} from "./api/repository";
export {
  useDeleteDistribution,
  useDistribution,
  useDistributions,
  useDistributionsWithSchool,
  useUpsertDistribution,
} from "./api/queries";
export { DELIVERY_SHARE_MIN, meetsDeliveryShare, passesHotBox } from "./lib/hot-box";
// The demo data loads only on a start that finds the table empty (`load` fetches it ahead).
const demoSet = () => import("./lib/seed");
export const seedDistributionsIfEmpty = Object.assign(
  (adapter?: DbAdapter, count?: number): Promise<void> =>
    demoSet().then((m) => m.seedDistributionsIfEmpty(adapter, count)),
  { load: demoSet },
);
