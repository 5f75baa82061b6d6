import {
  useCallback,
  useMemo,
  useRef,
  useState,
  type FocusEvent,
  type ReactNode,
  type TableHTMLAttributes,
} from "react";
import { defaultRangeExtractor, useVirtualizer, type Range } from "@tanstack/react-virtual";
import { cn } from "@/shared/lib/cn";
import "../styles/list-controls.css";
import { RowGroups } from "./RowGroups";
import { TableBox } from "./TableBox";
import { useBoxMetrics } from "./useBoxMetrics";
import { useBoxSize } from "./useBoxSize";
import { SAMPLE_ROWS, useColumnWidths } from "./useColumnWidths";
import { useEdgeKeys } from "./useEdgeKeys";
import { useEndHold } from "./useEndHold";
import { useMoreRight } from "./useMoreRight";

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

/**
 * The kit's table, in a box of its own that scrolls both ways. Given `rows`, it draws only the
 * rows in view of the box plus a margin, with the columns' widths held from the list's first rows.
 * Given `children` instead, it is a plain table for short fixed content.
 */
export function DataTable<T>(props: DataTableProps<T> | StaticTableProps) {
  if ("rows" in props) return <VirtualTable {...props} />;
  return <StaticTable {...props} />;
}

function StaticTable({ className, children, ...rest }: StaticTableProps) {
  const boxRef = useRef<HTMLDivElement>(null);
  const metrics = useBoxMetrics(boxRef);
  useBoxSize(boxRef, metrics, DEFAULT_ROW_HEIGHT);
  useMoreRight(boxRef, metrics.width, null);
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

/** Which row keeps the focus: it stays drawn while scrolled out of view. */
function useFocusedRow(keys: readonly string[]) {
  const [focusKey, setFocusKey] = useState<string | null>(null);
  const focusIndex = useMemo(() => (focusKey === null ? -1 : keys.indexOf(focusKey)), [keys, focusKey]);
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
  const rangeExtractor = useCallback(
    (range: Range) => {
      const base = defaultRangeExtractor(range);
      if (focusIndex < 0 || focusIndex >= range.count || base.includes(focusIndex)) return base;
      return [...base, focusIndex].sort((a, b) => a - b);
    },
    [focusIndex],
  );
  return { onFocus, onBlur, rangeExtractor };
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
  const metrics = useBoxMetrics(boxRef);
  useBoxSize(boxRef, metrics, estimateRowHeight);
  const hold = useEndHold(boxRef);
  const onKeyDown = useEdgeKeys(hold);
  const tableRef = useRef<HTMLTableElement>(null);
  const { widths, drawSample, measurer } = useColumnWidths({
    tableRef,
    width: metrics.width,
    rows,
    head,
    renderRow,
    className,
  });
  useMoreRight(boxRef, metrics.width, widths);

  const keys = useMemo(() => rows.map((r, i) => rowKey(r, i)), [rows, rowKey]);
  const focus = useFocusedRow(keys);
  // While the first widths are taken in place, a list at its top draws the whole sample.
  const focusRange = focus.rangeExtractor;
  const rangeExtractor = useCallback(
    (range: Range) => {
      const base = focusRange(range);
      if (!drawSample || range.startIndex > 0) return base;
      const sample = Array.from({ length: Math.min(SAMPLE_ROWS, range.count) }, (_, i) => i);
      return [...new Set([...sample, ...base])].sort((a, b) => a - b);
    },
    [focusRange, drawSample],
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

  // The rows are drawn from the virtualizer's state on every call; nothing here memoizes its results.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer<HTMLDivElement, HTMLTableSectionElement>({
    count: rows.length,
    getScrollElement,
    estimateSize,
    overscan: OVERSCAN,
    // The rows start under the header, inside the box.
    scrollMargin: metrics.head,
    getItemKey,
    rangeExtractor,
    measureElement,
    observeElementOffset: hold.observeOffset,
  });
  const { adjustsAbove } = hold;
  virtualizer.shouldAdjustScrollPositionOnItemSizeChange ??= (item, _delta, instance) =>
    adjustsAbove() && item.start < (instance.scrollOffset ?? 0);

  // The rows not drawn keep their room as padding around the table, so the table holds the
  // header and the drawn rows only. Before any row is drawn the whole list's room is kept, so
  // the box can be scrolled (back to where it was left) from its first frame.
  const items = virtualizer.getVirtualItems();
  const first = items[0];
  const last = items[items.length - 1];
  const total = virtualizer.getTotalSize();
  const above = first ? Math.max(0, first.start - metrics.head) : 0;
  const below = last ? Math.max(0, total + metrics.head - last.end) : rows.length > 0 ? total : 0;

  return (
    <TableBox boxRef={boxRef} label={rest["aria-label"]} onKeyDown={onKeyDown}>
      <div
        className="ui-table-wrap"
        style={above > 0 || below > 0 ? { paddingTop: above, paddingBottom: below } : undefined}
      >
        <table
          ref={tableRef}
          className={cn("ui-table", widths && "ui-table--locked", className)}
          onFocus={focus.onFocus}
          onBlur={focus.onBlur}
          {...rest}
        >
          {widths && (
            <colgroup>
              {widths.map((w, i) => (
                <col key={i} style={{ width: w }} />
              ))}
            </colgroup>
          )}
          <thead className="ui-table__head">{head}</thead>
          <RowGroups
            items={items}
            rows={rows}
            renderRow={renderRow}
            measure={virtualizer.measureElement}
            columns={widths?.length ?? 1}
          />
        </table>
      </div>
      {measurer}
    </TableBox>
  );
}
