import {
  memo,
  useCallback,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type FocusEvent,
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

/** Room kept beside a cell brought into view sideways, so its edge does not touch the box's. */
const REVEAL_MARGIN = 12;
/** Pixels of one wheel step given in lines. */
const LINE_PX = 40;

/** The nearest ancestor that scrolls vertically: the page's content area in the program. */
function scrollParent(node: HTMLElement): HTMLElement | null {
  for (let el = node.parentElement; el; el = el.parentElement) {
    const { overflowY } = getComputedStyle(el);
    if (overflowY === "auto" || overflowY === "scroll") return el;
  }
  return null;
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
 * Sideways scrolling of a table wider than its box. The box only clips and the table is shifted
 * instead: a box that scrolls would hold the sticky header to itself instead of to the page's
 * content area. A bar under the table, held at the bottom of the content area's view while the
 * table runs past it, drives the shift, so it is in reach without scrolling down to the last
 * row; a sideways wheel or swipe over the table and the focus reaching a cell out of view move
 * it too.
 */
function SideScroll({
  wrapRef,
  tableRef,
  children,
}: {
  wrapRef: RefObject<HTMLDivElement | null>;
  tableRef: RefObject<HTMLTableElement | null>;
  children: ReactNode;
}) {
  const boxRef = useRef<HTMLDivElement>(null);
  const barRef = useRef<HTMLDivElement>(null);
  // The table's width while it is wider than its box, else 0 (no bar, no shift).
  const [span, setSpan] = useState(0);
  const shift = useRef(0);

  const place = useCallback(
    (x: number) => {
      shift.current = x;
      const table = tableRef.current;
      if (table) table.style.transform = x > 0 ? `translateX(${-x}px)` : "";
    },
    [tableRef],
  );
  /** Moves the table to `x` (clamped) and the bar's thumb with it; false when it is already there. */
  const moveTo = useCallback(
    (x: number) => {
      const wrap = wrapRef.current;
      const bar = barRef.current;
      if (!wrap || !bar) return false;
      const next = Math.round(Math.max(0, Math.min(x, bar.scrollWidth - bar.clientWidth)));
      if (next === shift.current) return false;
      bar.scrollLeft = next;
      place(next);
      return true;
    },
    [wrapRef, place],
  );

  useLayoutEffect(() => {
    const wrap = wrapRef.current;
    const table = tableRef.current;
    if (!wrap || !table) return;
    const measure = () => setSpan(table.offsetWidth > wrap.clientWidth + 1 ? table.offsetWidth : 0);
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(wrap);
    observer.observe(table);
    return () => observer.disconnect();
  }, [wrapRef, tableRef]);

  // A new width keeps the shift where it still fits.
  useLayoutEffect(() => {
    const bar = barRef.current;
    if (!bar) {
      place(0);
      return;
    }
    const x = Math.min(shift.current, bar.scrollWidth - bar.clientWidth);
    bar.scrollLeft = x;
    place(Math.max(0, x));
  }, [span, place]);

  // Not a React handler: the page must not scroll when the wheel moved the table.
  useLayoutEffect(() => {
    const box = boxRef.current;
    if (!box || span === 0) return;
    const onWheel = (e: WheelEvent) => {
      if (e.ctrlKey) return;
      const sideways = Math.abs(e.deltaX) > Math.abs(e.deltaY);
      // Shift turns the wheel sideways; some engines already hand it over as a sideways delta.
      const delta = sideways ? e.deltaX : e.shiftKey ? e.deltaY || e.deltaX : 0;
      if (delta === 0) return;
      const px = e.deltaMode === 1 ? delta * LINE_PX : e.deltaMode === 2 ? delta * box.clientWidth : delta;
      if (moveTo(shift.current + px)) e.preventDefault();
    };
    box.addEventListener("wheel", onWheel, { passive: false });
    return () => box.removeEventListener("wheel", onWheel);
  }, [span, moveTo]);

  const onFocus = (e: FocusEvent<HTMLDivElement>) => {
    const wrap = wrapRef.current;
    if (span === 0 || !wrap || !wrap.contains(e.target)) return;
    const t = e.target.getBoundingClientRect();
    const w = wrap.getBoundingClientRect();
    if (t.left < w.left) moveTo(shift.current - (w.left - t.left) - REVEAL_MARGIN);
    else if (t.right > w.right) moveTo(shift.current + Math.min(t.right - w.right + REVEAL_MARGIN, t.left - w.left));
  };

  return (
    <div ref={boxRef} className="ui-table-box" onFocus={onFocus}>
      {children}
      {span > 0 && (
        <div
          ref={barRef}
          className="ui-table-bar"
          aria-hidden="true"
          tabIndex={-1}
          data-table-bar=""
          onScroll={(e) => place(e.currentTarget.scrollLeft)}
        >
          <div style={{ width: span, height: 1 }} />
        </div>
      )}
    </div>
  );
}

/**
 * The kit's table. Given `rows`, it draws only the rows in view plus a margin, scrolling with
 * the page's content area; the header sticks to the top of that area and the column widths are
 * taken from the first rows drawn, so they stay put while other rows come and go. Given
 * `children` instead, it is a plain table for short fixed content. Either scrolls sideways
 * when wider than its box.
 */
export function DataTable<T>(props: DataTableProps<T> | StaticTableProps) {
  if ("rows" in props) return <VirtualTable {...props} />;
  return <StaticTable {...props} />;
}

function StaticTable({ className, children, ...rest }: StaticTableProps) {
  const wrapRef = useRef<HTMLDivElement>(null);
  const tableRef = useRef<HTMLTableElement>(null);
  return (
    <SideScroll wrapRef={wrapRef} tableRef={tableRef}>
      <div ref={wrapRef} className="ui-table-wrap">
        <table ref={tableRef} className={cn("ui-table", className)} {...rest}>
          {children}
        </table>
      </div>
    </SideScroll>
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
  const wrapRef = useRef<HTMLDivElement>(null);
  const tableRef = useRef<HTMLTableElement>(null);
  const headRef = useRef<HTMLTableSectionElement>(null);
  const [scrollEl, setScrollEl] = useState<HTMLElement | null>(null);
  const [noScroller, setNoScroller] = useState(false);
  const [scrollMargin, setScrollMargin] = useState(0);
  const [widths, setWidths] = useState<number[] | null>(null);
  // The box's width when the column widths were taken: only a different width takes them again.
  const widthsAt = useRef<number | null>(null);
  const [focusKey, setFocusKey] = useState<string | null>(null);

  const keys = useMemo(() => rows.map((r, i) => rowKey(r, i)), [rows, rowKey]);
  const focusIndex = useMemo(() => (focusKey === null ? -1 : keys.indexOf(focusKey)), [keys, focusKey]);

  useLayoutEffect(() => {
    const wrap = wrapRef.current;
    if (!wrap) return;
    const el = scrollParent(wrap);
    if (el) setScrollEl(el);
    else setNoScroller(true);
  }, []);

  // Where the rows start inside the scrolling area; content above the table may change size.
  // The box's top, not the header's: the header sticks and stops moving.
  const placeRows = useCallback(() => {
    const wrap = wrapRef.current;
    const head = headRef.current;
    if (!scrollEl || !wrap || !head) return;
    const margin =
      wrap.getBoundingClientRect().top - scrollEl.getBoundingClientRect().top + scrollEl.scrollTop + head.offsetHeight;
    setScrollMargin((m) => (Math.abs(m - margin) < 1 ? m : Math.round(margin)));
  }, [scrollEl]);
  // Not on every draw: reading the box's place forces a layout in the middle of each scroll
  // step. The observer below catches the content above the table changing size.
  useLayoutEffect(placeRows, [placeRows, rows]);
  useLayoutEffect(() => {
    const wrap = wrapRef.current;
    if (!scrollEl || !wrap || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(() => {
      placeRows();
      // Its first report comes right after the rows' first frame, at the width the columns
      // were just taken at: nothing to do then.
      if (Math.round(wrap.clientWidth) !== widthsAt.current) setWidths(null);
    });
    observer.observe(scrollEl);
    if (scrollEl.firstElementChild) observer.observe(scrollEl.firstElementChild);
    observer.observe(wrap);
    return () => observer.disconnect();
  }, [scrollEl, placeRows]);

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
  const getScrollElement = useCallback(() => scrollEl, [scrollEl]);

  // The rows are drawn from the virtualizer's state on every call; nothing here memoizes its results.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer<HTMLElement, HTMLTableSectionElement>({
    count: rows.length,
    getScrollElement,
    estimateSize,
    overscan: OVERSCAN,
    scrollMargin,
    getItemKey,
    rangeExtractor,
    measureElement,
  });

  // Column widths: laid out freely over the first rows drawn, then held (fixed layout), and
  // taken afresh only when the rows or the box's width change.
  useLayoutEffect(() => {
    setWidths(null);
  }, [rows]);
  // Taken from drawn rows: before the scrolling area is known the virtualizer draws none, and
  // widths taken from the header alone would squeeze the columns that hold buttons.
  const drawnRows = noScroller ? rows.length : virtualizer.getVirtualItems().length;
  const bodyReady = drawnRows > 0 || rows.length === 0;
  useLayoutEffect(() => {
    if (widths !== null || !bodyReady) return;
    const table = tableRef.current;
    const wrap = wrapRef.current;
    const headRow = headRef.current?.rows[headRef.current.rows.length - 1];
    if (!table || !wrap || !headRow) return;
    const measured = Array.from(headRow.cells, (c) => c.getBoundingClientRect().width);
    widthsAt.current = Math.round(wrap.clientWidth);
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

  const locked = widths !== null && widths.some((w) => w > 0);
  // The rows not drawn keep their room as padding of the table's box above and below the table,
  // so the table holds the header and the drawn rows only.
  let body: ReactNode;
  let above = 0;
  let below = 0;
  if (noScroller) {
    body = rows.map((row, i) => <RowGroup key={keys[i]} row={row} index={i} renderRow={renderRow} measure={noop} />);
  } else {
    const items = virtualizer.getVirtualItems();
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
    body = parts;
    const first = items[0];
    const last = items[items.length - 1];
    if (first && last) {
      above = Math.max(0, first.start - scrollMargin);
      below = Math.max(0, virtualizer.getTotalSize() + scrollMargin - last.end);
    }
  }

  return (
    <SideScroll wrapRef={wrapRef} tableRef={tableRef}>
      <div
        ref={wrapRef}
        className="ui-table-wrap"
        style={above > 0 || below > 0 ? { paddingTop: above, paddingBottom: below } : undefined}
      >
        <table
          ref={tableRef}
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
          {body}
        </table>
      </div>
    </SideScroll>
  );
}

function noop() {}
