export * from "./model/types";
export * from "./model/enums";
export * from "./api/repository";
export * from "./api/queries";
export { parseSteps, parseTags } from "./lib/parse";
export { seedRecipesIfEmpty } from "./lib/seed";
