export * from "./model/types";
export * from "./model/enums";
export * from "./api/repository";
export * from "./api/queries";
export { qcPassRate, parseProductCategories } from "./lib/derived";
export { seedSuppliersIfEmpty } from "./lib/seed";
