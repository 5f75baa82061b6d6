export * from "./model/types";
export * from "./api/repository";
export * from "./api/queries";
export { seedSchoolsIfEmpty } from "./lib/seed";
