export * from "./model/types";
export * from "./api/repository";
export * from "./api/queries";
export { daysUntilExpiry, expiryTone, type ExpiryTone } from "./lib/expiry";
export { seedStocksIfEmpty } from "./lib/seed";
