import { z } from "zod";

/** The message of every form rule that has no text of its own. */
export const INVALID_INPUT = "Invalid input";

// Set once for every form: a rule without its own text says INVALID_INPUT, so zod's English
// texts ("Too big: expected…", "Invalid option…") never reach a field. A rule's own text wins.
z.config({ customError: () => INVALID_INPUT });

/** zod with the forms' message setting applied; forms import it from here, never from "zod". */
export { z };

/** A typed number; an empty field counts as 0, anything unreadable as NaN. */
export function numberOf(text: string): number {
  const trimmed = text.trim();
  return trimmed === "" ? 0 : Number(trimmed);
}

/**
 * On a number input's step grid of `decimals` places (0 = whole numbers), checked on the
 * text so binary fractions cannot bite. An empty field is on the grid.
 */
export function onStepGrid(text: string, decimals: number): boolean {
  const trimmed = text.trim();
  if (trimmed === "") return true;
  const match = /^-?\d*(?:\.(\d*))?$/.exec(trimmed);
  if (!match || trimmed === "." || trimmed === "-") return false;
  return (match[1] ?? "").replace(/0+$/, "").length <= decimals;
}

/** An optional number field's value: empty is no value (null), never 0. */
export function optionalNumberOf(text: string): number | null {
  return text.trim() === "" ? null : Number(text.trim());
}

/** An optional text field's value: empty (or blank) is null, anything else as typed. */
export function optionalTextOf(text: string): string | null {
  return text.trim() === "" ? null : text;
}
