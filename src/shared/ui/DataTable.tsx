import {
  createContext,
  memo,
  useCallback,
  useContext,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type FocusEvent,
  type KeyboardEvent,
  type PointerEvent,
  type ReactNode,
  type RefObject,
  type TableHTMLAttributes,
} from "react";
import { defaultRangeExtractor, useVirtualizer, type Range } from "@tanstack/react-virtual";
import { cn } from "@/shared/lib/cn";
import "./styles/list-controls.css";

/** Rows drawn above and below the ones in view. */
const OVERSCAN = 8;
const DEFAULT_ROW_HEIGHT = 41;
/** Rows a long table's box shows at the least, however short the view around it. */
const MIN_ROWS = 8;
/** The same for a list that fills the view: the page scrolls only when fewer would fit. */
const FILL_MIN_ROWS = 4;
/** How long after the box last scrolled up rows measured above the view leave its scroll alone. */
const UPWARD_HOLD_MS = 1000;
/** The box's drawn scroll bar (the thin style's 8 px). */
const BAR_PX = 8;

type TableAttrs = Omit<TableHTMLAttributes<HTMLTableElement>, "children">;

export interface DataTableProps<T> extends TableAttrs {
  /** The header row(s), the content of the table's head. */
  head: ReactNode;
  /** Every row of the list, in the order shown; only the ones near the view are drawn. */
  rows: readonly T[];
  rowKey: (row: T, index: number) => string;
  /** One row's `<tr>` (or a few, for a row with a detail line under it). */
  renderRow: (row: T, index: number) => ReactNode;
  /** Height of a row before it has been drawn and measured. */
  estimateRowHeight?: number;
}

export interface StaticTableProps extends TableAttrs {
  /** A fixed, short table (a checklist, a skeleton) drawn whole. */
  children: ReactNode;
}

/**
 * Set by a list's card: its table takes the view's height left by what stands above and below
 * it on the page, so the page need not scroll to reach the box's bottom edge and bars.
 */
export const TableFillsView = createContext(false);

/** The nearest ancestor that scrolls vertically: the page's content area in the program. */
function scrollParent(node: HTMLElement): HTMLElement | null {
  for (let el = node.parentElement; el; el = el.parentElement) {
    const { overflowY } = getComputedStyle(el);
    if (overflowY === "auto" || overflowY === "scroll") return el;
  }
  return null;
}

/** The child of `area` that holds `node`: all of the page's content. */
function contentOf(area: HTMLElement, node: HTMLElement): HTMLElement | null {
  let el: HTMLElement | null = node;
  while (el && el.parentElement !== area) el = el.parentElement;
  return el;
}

/**
 * Sizes the table's box: at most the height of the view around it (less, in a list's card, what
 * else the page holds), so both of its bars are on screen whenever the table is, and never less
 * than eight rows under the header (four in a list's card). Its scroll padding keeps a cell brought into view (Tab,
 * `scrollIntoView`) clear of the sticky header and of the pinned row actions. Set on the element
 * itself and before the virtualizer first reads the box's height, which would otherwise be the
 * whole list's.
 */
function useBoxSize(boxRef: RefObject<HTMLDivElement | null>, rowHeight: number) {
  const fills = useContext(TableFillsView);
  const minRows = fills ? FILL_MIN_ROWS : MIN_ROWS;
  useLayoutEffect(() => {
    const box = boxRef.current;
    if (!box) return;
    const area = scrollParent(box);
    const content = fills && area ? contentOf(area, box) : null;
    const head = box.querySelector<HTMLElement>(":scope > .ui-table-wrap > table > thead");
    const pinned = head?.querySelector<HTMLElement>(".ui-row-actions") ?? null;
    const fit = () => {
      let view = window.innerHeight;
      if (area) {
        const style = getComputedStyle(area);
        view = area.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
      }
      // What stands above and below the box does not depend on its height, so this settles
      // at once when the box's own change comes back through the observer.
      if (content) view -= content.getBoundingClientRect().height - box.getBoundingClientRect().height;
      const headHeight = head?.offsetHeight ?? 0;
      const least = headHeight + minRows * rowHeight + BAR_PX;
      const max = `${Math.floor(Math.max(view, least))}px`;
      if (box.style.maxHeight !== max) box.style.maxHeight = max;
      box.style.scrollPaddingTop = headHeight > 0 ? `${headHeight}px` : "";
      box.style.scrollPaddingRight = pinned && pinned.offsetWidth > 0 ? `${pinned.offsetWidth}px` : "";
    };
    fit();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(fit);
    if (area) observer.observe(area);
    if (content) observer.observe(content);
    if (head) observer.observe(head);
    if (pinned) observer.observe(pinned);
    // Without an area the view is the window.
    if (!area) window.addEventListener("resize", fit);
    return () => {
      observer.disconnect();
      window.removeEventListener("resize", fit);
    };
  }, [boxRef, minRows, rowHeight, fills]);
}

/**
 * Marks the box while its table goes on further right than it shows, so the pinned actions
 * column draws an edge over the cells that pass under it.
 */
function useMoreRight(boxRef: RefObject<HTMLDivElement | null>) {
  useLayoutEffect(() => {
    const box = boxRef.current;
    if (!box) return;
    const mark = () => {
      const more = box.scrollLeft + box.clientWidth < box.scrollWidth - 1;
      if (more !== box.hasAttribute("data-more-right")) box.toggleAttribute("data-more-right", more);
    };
    // Rows scrolling up and down leave the answer as it was: only a sideways move asks again.
    let left = box.scrollLeft;
    const onScroll = () => {
      if (box.scrollLeft === left) return;
      left = box.scrollLeft;
      mark();
    };
    mark();
    box.addEventListener("scroll", onScroll, { passive: true });
    const observer = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(mark);
    observer?.observe(box);
    const table = box.querySelector("table");
    if (table) observer?.observe(table);
    return () => {
      box.removeEventListener("scroll", onScroll);
      observer?.disconnect();
    };
  }, [boxRef]);
}

/** Whether the box shows the end of what it holds. */
function atEnd(box: HTMLElement) {
  return box.scrollTop > 0 && box.scrollTop + box.clientHeight >= box.scrollHeight - 2;
}

/** A control in which Home and End move the caret or pick an option. */
function editable(el: HTMLElement) {
  if (el.isContentEditable || el.tagName === "TEXTAREA" || el.tagName === "SELECT") return true;
  return (
    el.tagName === "INPUT" &&
    !["checkbox", "radio", "button", "submit", "reset"].includes((el as HTMLInputElement).type)
  );
}

/** One row in its own row group, the unit the list measures. */
const RowGroup = memo(function RowGroup<T>({
  row,
  index,
  renderRow,
  measure,
}: {
  row: T;
  index: number;
  renderRow: (row: T, index: number) => ReactNode;
  measure: (node: HTMLTableSectionElement | null) => void;
}) {
  return (
    <tbody ref={measure} data-index={index} className="ui-table__row">
      {renderRow(row, index)}
    </tbody>
  );
}) as <T>(props: {
  row: T;
  index: number;
  renderRow: (row: T, index: number) => ReactNode;
  measure: (node: HTMLTableSectionElement | null) => void;
}) => ReactNode;

/**
 * The box a table scrolls in, both ways, with its own drawn bars: the header sticks to its top
 * edge and the row actions (`RowActions`) to its right edge. Focusable, so the arrow keys, Home
 * and End move it; named after the table when the table has a name.
 */
function TableBox({
  boxRef,
  label,
  onKeyDown,
  onPointerDown,
  children,
}: {
  boxRef: RefObject<HTMLDivElement | null>;
  label: string | undefined;
  onKeyDown?: (e: KeyboardEvent<HTMLDivElement>) => void;
  onPointerDown?: (e: PointerEvent<HTMLDivElement>) => void;
  children: ReactNode;
}) {
  useMoreRight(boxRef);
  return (
    <div
      ref={boxRef}
      className="ui-table-box sorvel-scroll"
      tabIndex={0}
      role={label ? "region" : undefined}
      aria-label={label}
      onKeyDown={onKeyDown}
      onPointerDown={onPointerDown}
    >
      {children}
    </div>
  );
}

/**
 * The kit's table, in a box of its own that scrolls both ways. Given `rows`, it draws only the
 * rows in view of the box plus a margin; the column widths are taken from the first rows drawn,
 * so they stay put while other rows come and go. Given `children` instead, it is a plain table
 * for short fixed content.
 */
export function DataTable<T>(props: DataTableProps<T> | StaticTableProps) {
  if ("rows" in props) return <VirtualTable {...props} />;
  return <StaticTable {...props} />;
}

function StaticTable({ className, children, ...rest }: StaticTableProps) {
  const boxRef = useRef<HTMLDivElement>(null);
  useBoxSize(boxRef, DEFAULT_ROW_HEIGHT);
  return (
    <TableBox boxRef={boxRef} label={rest["aria-label"]}>
      <div className="ui-table-wrap">
        <table className={cn("ui-table", className)} {...rest}>
          {children}
        </table>
      </div>
    </TableBox>
  );
}

function VirtualTable<T>({
  head,
  rows,
  rowKey,
  renderRow,
  estimateRowHeight = DEFAULT_ROW_HEIGHT,
  className,
  ...rest
}: DataTableProps<T>) {
  const boxRef = useRef<HTMLDivElement>(null);
  const headRef = useRef<HTMLTableSectionElement>(null);
  const [headHeight, setHeadHeight] = useState(0);
  const [widths, setWidths] = useState<number[] | null>(null);
  // The box's width when the column widths were taken: only a different width takes them again.
  const widthsAt = useRef<number | null>(null);
  const [focusKey, setFocusKey] = useState<string | null>(null);
  // When the box last scrolled up.
  const upwardAt = useRef(-Infinity);
  // Where the box sat at its end, where it stays while the rows there are measured; null when
  // it is elsewhere.
  const endTop = useRef<number | null>(null);
  // Where a drag of the box's thumb first reached the end: null with no drag, undefined before.
  const thumbEnd = useRef<number | null | undefined>(null);

  const keys = useMemo(() => rows.map((r, i) => rowKey(r, i)), [rows, rowKey]);
  const focusIndex = useMemo(() => (focusKey === null ? -1 : keys.indexOf(focusKey)), [keys, focusKey]);

  // Before the virtualizer's own layout effect: it reads the box's height once it has mounted.
  useBoxSize(boxRef, estimateRowHeight);

  // The rows start under the header, inside the box.
  useLayoutEffect(() => {
    const box = boxRef.current;
    const thead = headRef.current;
    if (!box || !thead) return;
    const measure = () => setHeadHeight(Math.round(thead.offsetHeight));
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(() => {
      measure();
      // Its first report comes right after the rows' first frame, at the width the columns
      // were just taken at: nothing to do then.
      if (Math.round(box.clientWidth) !== widthsAt.current) setWidths(null);
    });
    observer.observe(thead);
    observer.observe(box);
    return () => observer.disconnect();
  }, []);

  const rangeExtractor = useCallback(
    (range: Range) => {
      const base = defaultRangeExtractor(range);
      if (focusIndex < 0 || focusIndex >= range.count || base.includes(focusIndex)) return base;
      return [...base, focusIndex].sort((a, b) => a - b);
    },
    [focusIndex],
  );

  // Stable options: a new key or size function makes the virtualizer lay out all of the rows'
  // offsets again (10,000s of them) on the next scroll step.
  const getItemKey = useCallback((i: number) => keys[i] ?? i, [keys]);
  const estimateSize = useCallback(() => estimateRowHeight, [estimateRowHeight]);
  // A row that has not been laid out yet (or a test page without layout) keeps its estimate.
  const measureElement = useCallback(
    (el: HTMLTableSectionElement, entry: ResizeObserverEntry | undefined) => {
      const h = entry?.borderBoxSize?.[0]?.blockSize ?? el.getBoundingClientRect().height;
      return h > 0 ? Math.round(h) : estimateRowHeight;
    },
    [estimateRowHeight],
  );
  const getScrollElement = useCallback(() => boxRef.current, []);

  // Rows measured at the end are taller or shorter than their estimate, so the list's end moves
  // as they are drawn: a box at its end (End, the thumb dragged down) keeps to it until it is
  // moved up. Checked on every scroll, before the virtualizer hears of it (it draws and measures
  // new rows inside the scroll event), and after every drawing.
  const holdEnd = useCallback(() => {
    const box = boxRef.current;
    if (!box) return;
    if (endTop.current !== null && box.scrollTop < endTop.current - 1) {
      // A dragged thumb is placed by the list's length as it was, so while it stays at the end
      // the engine writes a place short of the end that has grown since: not a move up.
      const stale = typeof thumbEnd.current === "number" && box.scrollTop >= thumbEnd.current - 1;
      if (!stale) endTop.current = null;
    }
    if (endTop.current === null) {
      if (!atEnd(box)) return;
      endTop.current = box.scrollTop;
      if (thumbEnd.current === undefined) thumbEnd.current = box.scrollTop;
    }
    const end = box.scrollHeight - box.clientHeight;
    if (box.scrollTop < end - 1) box.scrollTop = end;
    endTop.current = box.scrollTop;
  }, []);

  // A press on the box itself is on one of its bars: a drag of the thumb, until the pointer is
  // up.
  const onPointerDown = (e: PointerEvent<HTMLDivElement>) => {
    if (e.target !== e.currentTarget) return;
    thumbEnd.current = endTop.current ?? undefined;
    const up = () => {
      thumbEnd.current = null;
      window.removeEventListener("pointerup", up);
      window.removeEventListener("pointercancel", up);
    };
    window.addEventListener("pointerup", up);
    window.addEventListener("pointercancel", up);
  };

  // A row above the view measured for the first time moves the rows under it by the difference
  // to its estimate, and the box is scrolled by as much to hold them still, except while it
  // scrolls up: that write would stop a smooth scroll (Home, Page Up) where it stands. Timed
  // here, as the virtualizer forgets the direction when frames come slower than its 150 ms. At
  // the end the box holds the end instead. Listening before the virtualizer does.
  useLayoutEffect(() => {
    const box = boxRef.current;
    if (!box) return;
    let last = box.scrollTop;
    const onScroll = () => {
      if (box.scrollTop < last) upwardAt.current = performance.now();
      last = box.scrollTop;
      holdEnd();
    };
    box.addEventListener("scroll", onScroll, { passive: true });
    return () => box.removeEventListener("scroll", onScroll);
  }, [holdEnd]);

  // The rows are drawn from the virtualizer's state on every call; nothing here memoizes its results.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer<HTMLDivElement, HTMLTableSectionElement>({
    count: rows.length,
    getScrollElement,
    estimateSize,
    overscan: OVERSCAN,
    scrollMargin: headHeight,
    getItemKey,
    rangeExtractor,
    measureElement,
  });

  virtualizer.shouldAdjustScrollPositionOnItemSizeChange ??= (item, _delta, instance) =>
    endTop.current === null &&
    performance.now() - upwardAt.current > UPWARD_HOLD_MS &&
    item.start < (instance.scrollOffset ?? 0);
  useLayoutEffect(holdEnd);

  // Home and End (with Ctrl too) go to the first and the last row at once: the browser's own
  // glide aims at an end reckoned from estimated rows, which moves while it is under way.
  const onKeyDown = (e: KeyboardEvent<HTMLDivElement>) => {
    if ((e.key !== "Home" && e.key !== "End") || e.altKey || e.shiftKey || e.metaKey) return;
    if (editable(e.target as HTMLElement)) return;
    const box = boxRef.current;
    if (!box) return;
    e.preventDefault();
    box.scrollTop = e.key === "End" ? box.scrollHeight - box.clientHeight : 0;
    endTop.current = e.key === "End" ? box.scrollTop : null;
  };

  // Column widths: laid out freely over the first rows drawn, then held (fixed layout), and
  // taken afresh only when the rows or the box's width change.
  useLayoutEffect(() => {
    setWidths(null);
  }, [rows]);
  // Taken from drawn rows: before the box is known the virtualizer draws none, and widths taken
  // from the header alone would squeeze the columns that hold buttons.
  const items = virtualizer.getVirtualItems();
  const bodyReady = items.length > 0 || rows.length === 0;
  useLayoutEffect(() => {
    if (widths !== null || !bodyReady) return;
    const box = boxRef.current;
    const headRow = headRef.current?.rows[headRef.current.rows.length - 1];
    if (!box || !headRow) return;
    const measured = Array.from(headRow.cells, (c) => c.getBoundingClientRect().width);
    widthsAt.current = Math.round(box.clientWidth);
    if (measured.length === 0 || measured.every((w) => w === 0)) {
      setWidths(measured.map(() => 0));
      return;
    }
    setWidths(measured);
  }, [widths, bodyReady]);

  const onFocus = (e: FocusEvent<HTMLTableElement>) => {
    const group = (e.target as HTMLElement).closest<HTMLElement>("tbody[data-index]");
    const index = group ? Number(group.dataset.index) : -1;
    setFocusKey(index >= 0 ? (keys[index] ?? null) : null);
  };
  const onBlur = (e: FocusEvent<HTMLTableElement>) => {
    const next = e.relatedTarget as Node | null;
    // Focus leaving for the page keeps nothing; a row that scrolled away keeps the focus anyway.
    if (next && !e.currentTarget.contains(next)) setFocusKey(null);
  };

  // The rows not drawn keep their room as padding around the table, so the table holds the
  // header and the drawn rows only. Before any row is drawn the whole list's room is kept, so
  // the box can be scrolled (back to where it was left) from its first frame.
  const locked = widths !== null && widths.some((w) => w > 0);
  const parts: ReactNode[] = [];
  let end: number | null = null;
  for (const item of items) {
    // A focused row kept drawn far from the view stands apart from the others by the room of
    // the rows between them.
    if (end !== null && item.start - end > 0) {
      parts.push(
        <tbody key={`gap-${item.index}`} aria-hidden="true" className="ui-table__gap">
          <tr>
            <td colSpan={widths?.length ?? 1} style={{ height: item.start - end }} />
          </tr>
        </tbody>,
      );
    }
    parts.push(
      <RowGroup
        key={item.key}
        row={rows[item.index] as T}
        index={item.index}
        renderRow={renderRow}
        measure={virtualizer.measureElement}
      />,
    );
    end = item.end;
  }
  const first = items[0];
  const last = items[items.length - 1];
  const above = first ? Math.max(0, first.start - headHeight) : 0;
  const below = last
    ? Math.max(0, virtualizer.getTotalSize() + headHeight - last.end)
    : rows.length > 0
      ? virtualizer.getTotalSize()
      : 0;

  return (
    <TableBox boxRef={boxRef} label={rest["aria-label"]} onKeyDown={onKeyDown} onPointerDown={onPointerDown}>
      <div
        className="ui-table-wrap"
        style={above > 0 || below > 0 ? { paddingTop: above, paddingBottom: below } : undefined}
      >
        <table
          className={cn("ui-table", locked && "ui-table--locked", className)}
          onFocus={onFocus}
          onBlur={onBlur}
          {...rest}
        >
          {locked && (
            <colgroup>
              {widths.map((w, i) => (
                <col key={i} style={{ width: w }} />
              ))}
            </colgroup>
          )}
          <thead ref={headRef} className="ui-table__head">
            {head}
          </thead>
          {parts}
        </table>
      </div>
    </TableBox>
  );
}
