import type { ChecklistItem } from "../model/types";

/** The stored checklist as a list; anything but a JSON array gives an empty list. */
export function parseChecklist(text: string | null | undefined): ChecklistItem[] {
  if (typeof text !== "string") return [];
  try {
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) ? (parsed as ChecklistItem[]) : [];
  } catch {
    return [];
  }
}
