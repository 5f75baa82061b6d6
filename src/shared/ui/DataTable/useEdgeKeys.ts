import type { KeyboardEvent } from "react";
import type { EndHoldControls } from "./useEndHold";

/** A control in which Home and End move the caret or pick an option. */
function editable(el: HTMLElement) {
  if (el.isContentEditable || el.tagName === "TEXTAREA" || el.tagName === "SELECT") return true;
  return (
    el.tagName === "INPUT" &&
    !["checkbox", "radio", "button", "submit", "reset"].includes((el as HTMLInputElement).type)
  );
}

/**
 * Home and End (with Ctrl too) in the box go to the first and the last row at once: the browser's
 * own glide aims at an end reckoned from estimated rows, which moves while it is under way. A key
 * an inner control has already handled, or one that edits text, is left alone.
 */
export function useEdgeKeys({ toEnd, toStart }: Pick<EndHoldControls, "toEnd" | "toStart">) {
  return (e: KeyboardEvent<HTMLDivElement>) => {
    if ((e.key !== "Home" && e.key !== "End") || e.altKey || e.shiftKey || e.metaKey) return;
    if (e.defaultPrevented || editable(e.target as HTMLElement)) return;
    e.preventDefault();
    if (e.key === "End") toEnd();
    else toStart();
  };
}
