import { Skeleton } from "@/shared/ui";

/** Loading rows of a partner table: one bar per column at the column's own width. */
export function SkeletonRows({ widths, rows = 5 }: { widths: readonly number[]; rows?: number }) {
  return (
    <div className="partner-skeleton" aria-busy="true" data-list-state="loading">
      {Array.from({ length: rows }, (_, r) => (
        <div key={r} className="partner-skeleton__row">
          {widths.map((w, i) => (
            <Skeleton key={i} width={w} height={14} />
          ))}
        </div>
      ))}
    </div>
  );
}
