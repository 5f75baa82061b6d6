import type { DbAdapter } from "@/shared/db";
export {
  type NewSchool,
  type School,
  SCHOOL_LEVELS,
  SCHOOL_STATUSES,
  type SchoolLevel,
  type SchoolStatus,
  sekolahKeys,
} from "./model/types";
export {
  bulkUpsertSchools,
  countSchools,
  deleteSchool,
  getSchool,
  listSchools,
  listSchoolsByIds,
  rowToSchool,
  schoolTable,
  upsertSchool,
} from "./api/repository";
export { useDeleteSchool, useSchool, useSchools, useUpsertSchool } from "./api/queries";
// The demo data loads only on a start that finds the table empty (`load` fetches it ahead).
const demoSet = () => import("./lib/seed");
export const seedSchoolsIfEmpty = Object.assign(
  (adapter?: DbAdapter, count?: number): Promise<void> => demoSet().then((m) => m.seedSchoolsIfEmpty(adapter, count)),
  { load: demoSet },
);
