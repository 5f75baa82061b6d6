export { BatchIngredientUsageCard } from "./BatchIngredientUsageCard";
export type { BatchIngredientUsageCardProps } from "./BatchIngredientUsageCard";
export { isEligibleLot, suggestUsage } from "./suggest";
