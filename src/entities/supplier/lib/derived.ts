import { parseJsonList } from "@/shared/lib/rows";
import { roundHalfUp } from "@/shared/lib/round";

/** Percentage of orders without a QC failure; null without orders, never below 0. */
export function qcPassRate(failed: number, orders: number): number | null {
  if (orders === 0) return null;
  return Math.max(0, roundHalfUp(((orders - failed) / orders) * 100));
}

/** The string elements of a JSON list text; [] for null, empty, broken or non-array text. */
export function parseStringList(text: string | null | undefined): string[] {
  return parseJsonList(text).filter((v): v is string => typeof v === "string");
}

export const parseProductCategories = parseStringList;
