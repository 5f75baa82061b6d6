import { useLayoutEffect, type RefObject } from "react";

function mark(box: HTMLElement) {
  const more = box.scrollLeft + box.clientWidth < box.scrollWidth - 1;
  if (more !== box.hasAttribute("data-more-right")) box.toggleAttribute("data-more-right", more);
}

/**
 * Marks the box while its table goes on further right than it shows, so the pinned actions
 * column draws an edge over the cells that pass under it. Asked again on a sideways scroll and
 * when the box's width or the columns' widths change.
 */
export function useMoreRight(boxRef: RefObject<HTMLDivElement | null>, width: number, columns: unknown) {
  useLayoutEffect(() => {
    const box = boxRef.current;
    if (!box) return;
    // Rows scrolling up and down leave the answer as it was: only a sideways move asks again.
    let left = box.scrollLeft;
    const onScroll = () => {
      if (box.scrollLeft === left) return;
      left = box.scrollLeft;
      mark(box);
    };
    box.addEventListener("scroll", onScroll, { passive: true });
    return () => box.removeEventListener("scroll", onScroll);
  }, [boxRef]);

  useLayoutEffect(() => {
    if (boxRef.current) mark(boxRef.current);
  }, [boxRef, width, columns]);
}
