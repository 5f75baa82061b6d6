import { useLayoutEffect, useRef, useState, type ReactNode, type RefObject } from "react";
import { cn } from "@/shared/lib/cn";

/** The list's first rows, laid out freely to take the columns' widths from. */
export const SAMPLE_ROWS = 30;

interface Taken<T> {
  rows: readonly T[];
  width: number;
  widths: number[];
}

/** The widths of the last header row's cells. */
function headWidths(table: HTMLTableElement) {
  const headRows = table.tHead?.rows;
  const headRow = headRows?.[headRows.length - 1];
  return headRow ? Array.from(headRow.cells, (c) => c.getBoundingClientRect().width) : [];
}

/** Whether the table draws exactly the list's first `n` rows. */
function drawsFirst(table: HTMLTableElement, n: number) {
  const groups = table.querySelectorAll<HTMLElement>(":scope > tbody[data-index]");
  if (groups.length !== n) return false;
  return Array.from(groups).every((g, i) => g.dataset.index === String(i));
}

/**
 * The columns' widths, held (fixed layout) while rows come and go so the columns stay put. They
 * are taken from the header over the list's first rows, laid out freely at the box's width: so
 * they are the same wherever the list is scrolled when the box's width or the rows change, and a
 * box brought back to a width has the widths of a fresh visit.
 *
 * The first time, at the top, the list draws those rows itself (`drawSample`) and they are read
 * in place. Otherwise they are laid out in a hidden table of their own (`measurer`), drawn only
 * until its widths are read, before the frame is painted.
 */
export function useColumnWidths<T>({
  tableRef,
  width,
  rows,
  head,
  renderRow,
  className,
}: {
  /** The list's own table. */
  tableRef: RefObject<HTMLTableElement | null>;
  /** The box's inner width; 0 before it is laid out. */
  width: number;
  rows: readonly T[];
  head: ReactNode;
  renderRow: (row: T, index: number) => ReactNode;
  className: string | undefined;
}): { widths: number[] | null; drawSample: boolean; measurer: ReactNode } {
  const [taken, setTaken] = useState<Taken<T> | null>(null);
  // Whether the first widths are still to be read in the list's own table.
  const [inPlace, setInPlace] = useState(true);
  const measurerRef = useRef<HTMLTableElement>(null);
  const due = width > 0 && (taken === null || taken.rows !== rows || taken.width !== width);
  const drawSample = due && taken === null && inPlace;

  // After every drawing while widths are due: the list may draw its first rows only a drawing or
  // two after the box is known.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  useLayoutEffect(() => {
    if (!due) return;
    if (drawSample) {
      const table = tableRef.current;
      const n = Math.min(SAMPLE_ROWS, rows.length);
      // Not drawn yet: the list draws its rows once it knows the box.
      if (!table || (n > 0 && table.querySelector(":scope > tbody[data-index]") === null)) return;
      if (drawsFirst(table, n)) setTaken({ rows, width, widths: headWidths(table) });
      else setInPlace(false);
      return;
    }
    const table = measurerRef.current;
    if (table) setTaken({ rows, width, widths: headWidths(table) });
  });

  const widths = taken && taken.widths.some((w) => w > 0) ? taken.widths : null;
  const measurer =
    due && !drawSample ? (
      <div className="ui-table-measure" aria-hidden="true" inert>
        <table ref={measurerRef} className={cn("ui-table", className)}>
          <thead className="ui-table__head">{head}</thead>
          {rows.slice(0, SAMPLE_ROWS).map((row, i) => (
            <tbody key={i} className="ui-table__row">
              {renderRow(row, i)}
            </tbody>
          ))}
        </table>
      </div>
    ) : null;
  return { widths, drawSample, measurer };
}
