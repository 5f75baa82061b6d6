import { parseJsonList } from "@/shared/lib/rows";

/** The string elements of a JSON list text; [] for null, empty, broken or non-array text. */
function parseStringList(text: string | null | undefined): string[] {
  return parseJsonList(text).filter((v): v is string => typeof v === "string");
}

export const parseSteps = parseStringList;
export const parseTags = parseStringList;
