import { memo, type ReactNode } from "react";
import type { VirtualItem } from "@tanstack/react-virtual";

type RenderRow<T> = (row: T, index: number) => ReactNode;
type Measure = (node: HTMLTableSectionElement | null) => void;

/** One row in its own row group, the unit the list measures. */
const RowGroup = memo(function RowGroup<T>({
  row,
  index,
  renderRow,
  measure,
}: {
  row: T;
  index: number;
  renderRow: RenderRow<T>;
  measure: Measure;
}) {
  return (
    <tbody ref={measure} data-index={index} className="ui-table__row">
      {renderRow(row, index)}
    </tbody>
  );
}) as <T>(props: { row: T; index: number; renderRow: RenderRow<T>; measure: Measure }) => ReactNode;

/**
 * The drawn rows, each measured by the list. A focused row kept drawn far from the view stands
 * apart from the others by the room of the rows between them.
 */
export function RowGroups<T>({
  items,
  rows,
  renderRow,
  measure,
  columns,
}: {
  items: readonly VirtualItem[];
  rows: readonly T[];
  renderRow: RenderRow<T>;
  measure: Measure;
  columns: number;
}) {
  const parts: ReactNode[] = [];
  let end: number | null = null;
  for (const item of items) {
    if (end !== null && item.start - end > 0) {
      parts.push(
        <tbody key={`gap-${item.index}`} aria-hidden="true" className="ui-table__gap">
          <tr>
            <td colSpan={columns} style={{ height: item.start - end }} />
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
        measure={measure}
      />,
    );
    end = item.end;
  }
  return <>{parts}</>;
}
