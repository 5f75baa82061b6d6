import { createContext, useContext, useLayoutEffect, type RefObject } from "react";
import type { BoxMetrics } from "./useBoxMetrics";

/** Rows a table's box shows at the least, however short the view around it. */
const MIN_ROWS = 8;
/** The same for a list that fills the view: the page scrolls only when fewer would fit. */
const FILL_MIN_ROWS = 4;
/** The box's drawn scroll bar (the thin style's 8 px). */
const BAR_PX = 8;

/**
 * Given by a list's card: its table fills the card, which grows into the height the page leaves
 * it (layout does that: the content area, the card and the box are one flex column).
 */
export interface FillTarget {
  /** A table now fills the card, or no longer does. */
  setFilling: (filling: boolean) => void;
  /**
   * Caps the card at its height with its table at full height, no taller, so a short list hugs
   * its rows: the box now shows `boxInner` px of the `content` px it scrolls.
   */
  cap: (boxInner: number, content: number) => void;
}

export const TableFillsView = createContext<FillTarget | null>(null);

/** The card's height with its table at its full height. */
export function cardCap(card: number, boxInner: number, content: number) {
  return Math.ceil(card) - boxInner + content;
}

/**
 * The box's size. Its height comes from layout: in a list's card, the flex column it fills;
 * elsewhere at most the view of the content area (`--ui-view-h`, kept by the shell). Here it gets
 * only what layout cannot know: its floor (the header and `MIN_ROWS` rows and the bar, which a
 * view too short leaves the page to scroll for), and in a card the card's cap, its height with the
 * whole list. Its scroll padding keeps a cell brought into view (Tab, `scrollIntoView`) clear of
 * the sticky header and of the pinned row actions.
 */
export function useBoxSize(boxRef: RefObject<HTMLDivElement | null>, metrics: BoxMetrics, rowHeight: number) {
  const fill = useContext(TableFillsView);
  const minRows = fill ? FILL_MIN_ROWS : MIN_ROWS;

  useLayoutEffect(() => {
    if (!fill) return;
    fill.setFilling(true);
    return () => fill.setFilling(false);
  }, [fill]);

  const { head, pinned, height, content, width } = metrics;
  useLayoutEffect(() => {
    const box = boxRef.current;
    if (!box) return;
    box.style.setProperty("--ui-box-floor", `${head + minRows * rowHeight + BAR_PX}px`);
    box.style.scrollPaddingTop = head > 0 ? `${head}px` : "";
    box.style.scrollPaddingRight = pinned > 0 ? `${pinned}px` : "";
  }, [boxRef, head, pinned, minRows, rowHeight]);

  useLayoutEffect(() => {
    const box = boxRef.current;
    if (box && fill && content > 0) fill.cap(box.clientHeight, content);
    // The box's own height and width are in the dependencies: the card's head bar or a bar under
    // it changing height moves the box, and so does a new width that wraps the head bar's tools.
  }, [boxRef, fill, content, height, width]);
}
