export * from "./model/types";
export * from "./model/enums";
export * from "./api/repository";
export * from "./api/queries";
export { seedIngredientsIfEmpty } from "./lib/seed";
