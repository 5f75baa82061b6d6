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
export {
  useDeleteSchool,
  useSchool,
  useSchools,
  useUpsertSchool,
} from "./api/queries";
export { seedSchoolsIfEmpty } from "./lib/seed";
