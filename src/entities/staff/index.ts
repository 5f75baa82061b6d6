export * from "./model/types";
export * from "./model/enums";
export * from "./api/repository";
export * from "./api/queries";
export { useStaffName, staffNameResolver, displayName } from "./lib/useStaffName";
export { seedStaffIfEmpty } from "./lib/seed";
