import type { ReactNode } from "react";
import "./styles/list-controls.css";
import { DataTable } from "./DataTable";
import { Skeleton } from "./Skeleton";

export type ListSkeletonProps =
  | {
      /** Bars one under the other, each across the list. */
      rows?: number;
      height?: number;
      widths?: undefined;
    }
  | {
      rows?: number;
      /** The list's own table: its header over rows of one bar a column, at the column's width. */
      head: ReactNode;
      widths: readonly number[];
      label: string;
      className?: string;
    };

/** A list's loading rows, five unless told. */
export function ListSkeleton(props: ListSkeletonProps) {
  const rows = Array.from({ length: props.rows ?? 5 }, (_, r) => r);
  if (props.widths === undefined) {
    return (
      <div className="ui-list-skeleton" aria-busy="true" data-list-state="loading">
        {rows.map((r) => (
          <Skeleton key={r} height={props.height ?? 40} />
        ))}
      </div>
    );
  }
  return (
    <DataTable aria-label={props.label} className={props.className} aria-busy="true" data-list-state="loading">
      <thead>{props.head}</thead>
      <tbody>
        {rows.map((r) => (
          <tr key={r}>
            {props.widths.map((w, c) => (
              <td key={c}>
                <Skeleton width={w} height={12} />
              </td>
            ))}
          </tr>
        ))}
      </tbody>
    </DataTable>
  );
}
