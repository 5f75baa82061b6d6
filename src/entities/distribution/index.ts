export {
  DIST_STATUSES,
  type Distribution,
  type DistStatus,
  type NewDistribution,
} from "./model/types";
export { STATUS_LABEL, STATUS_TONE } from "./model/status";
export { distributionKeys } from "./model/keys";
export {
  bulkUpsertDistributions,
  countDistributions,
  deleteDistribution,
  distributionTable,
  listDistributions,
  listDistributionsWithSchool,
  rowToDistribution,
  upsertDistribution,
  type DistributionWithSchool,
} from "./api/repository";
export {
  useDeleteDistribution,
  useDistributions,
  useDistributionsWithSchool,
  useUpsertDistribution,
} from "./api/queries";
export { seedDistributionsIfEmpty } from "./lib/seed";
