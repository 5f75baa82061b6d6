import { useLayoutEffect, useState, type RefObject } from "react";

/** What the table's parts need to know of its box's layout, in whole pixels. */
export interface BoxMetrics {
  /** The box's inner width and height (without its bars). */
  width: number;
  height: number;
  /** The height of what it scrolls: the header and every row's room. */
  content: number;
  /** The header's height, and the pinned actions column's width (0 without one). */
  head: number;
  pinned: number;
}

const NONE: BoxMetrics = { width: 0, height: 0, content: 0, head: 0, pinned: 0 };

function read(box: HTMLElement): BoxMetrics {
  const wrap = box.querySelector<HTMLElement>(":scope > .ui-table-wrap");
  const head = wrap?.querySelector<HTMLElement>(":scope > table > thead") ?? null;
  const pinned = head?.querySelector<HTMLElement>(".ui-row-actions") ?? null;
  return {
    width: Math.round(box.clientWidth),
    height: Math.round(box.clientHeight),
    content: Math.ceil(wrap?.getBoundingClientRect().height ?? 0),
    head: Math.round(head?.offsetHeight ?? 0),
    pinned: Math.round(pinned?.offsetWidth ?? 0),
  };
}

const same = (a: BoxMetrics, b: BoxMetrics) =>
  a.width === b.width && a.height === b.height && a.content === b.content && a.head === b.head && a.pinned === b.pinned;

/**
 * The box's layout, kept by one observer of the box, what it scrolls, its header and the pinned
 * column. Read once before the first paint, so nothing drawn waits for the observer's first report.
 */
export function useBoxMetrics(boxRef: RefObject<HTMLDivElement | null>): BoxMetrics {
  const [metrics, setMetrics] = useState(NONE);
  useLayoutEffect(() => {
    const box = boxRef.current;
    if (!box) return;
    const update = () => {
      const next = read(box);
      setMetrics((prev) => (same(prev, next) ? prev : next));
    };
    update();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(update);
    observer.observe(box);
    const wrap = box.querySelector(":scope > .ui-table-wrap");
    const head = wrap?.querySelector(":scope > table > thead");
    if (wrap) observer.observe(wrap);
    if (head) observer.observe(head);
    const pinned = head?.querySelector(".ui-row-actions");
    if (pinned) observer.observe(pinned);
    return () => observer.disconnect();
  }, [boxRef]);
  return metrics;
}
