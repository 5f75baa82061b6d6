import { useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { cn } from "@/shared/lib/cn";

/** The list's first rows, laid out freely to take the columns' widths from. */
const SAMPLE_ROWS = 30;

interface Taken<T> {
  rows: readonly T[];
  width: number;
  widths: number[];
}

/**
 * The columns' widths, held (fixed layout) while rows come and go so the columns stay put. They
 * are taken from the header over the list's first rows, laid out freely at the box's width in a
 * hidden table of their own: so they are the same wherever the list is scrolled when the box's
 * width or the rows change, and a box brought back to a width has the widths of a fresh visit.
 * `measurer` is that table, drawn only until its widths are read, before the frame is painted.
 */
export function useColumnWidths<T>({
  width,
  rows,
  head,
  renderRow,
  className,
}: {
  /** The box's inner width; 0 before it is laid out. */
  width: number;
  rows: readonly T[];
  head: ReactNode;
  renderRow: (row: T, index: number) => ReactNode;
  className: string | undefined;
}): { widths: number[] | null; measurer: ReactNode } {
  const [taken, setTaken] = useState<Taken<T> | null>(null);
  const tableRef = useRef<HTMLTableElement>(null);
  const due = width > 0 && (taken === null || taken.rows !== rows || taken.width !== width);

  useLayoutEffect(() => {
    const table = tableRef.current;
    if (!due || !table) return;
    const headRows = table.tHead?.rows;
    const headRow = headRows?.[headRows.length - 1];
    const widths = headRow ? Array.from(headRow.cells, (c) => c.getBoundingClientRect().width) : [];
    setTaken({ rows, width, widths });
  }, [due, rows, width]);

  const widths = taken && taken.widths.some((w) => w > 0) ? taken.widths : null;
  const measurer = due ? (
    <div className="ui-table-measure" aria-hidden="true" inert>
      <table ref={tableRef} className={cn("ui-table", className)}>
        <thead className="ui-table__head">{head}</thead>
        {rows.slice(0, SAMPLE_ROWS).map((row, i) => (
          <tbody key={i} className="ui-table__row">
            {renderRow(row, i)}
          </tbody>
        ))}
      </table>
    </div>
  ) : null;
  return { widths, measurer };
}
