import type { ReactNode } from "react";
import "./styles/list-controls.css";
import { Card } from "./Card";
import { EmptyState, type EmptyStateProps } from "./EmptyState";
import { Skeleton } from "./Skeleton";
import { errorMessage } from "@/shared/lib/error-message";
import { cn } from "@/shared/lib/cn";

export type ListFrameState = "error" | "loading" | "empty" | "no-match" | "rows";

/** Which of the four list states (or the rows) a list shows; a failure wins over everything. */
export function listFrameState({
  loading,
  error,
  total,
  shown,
}: {
  loading: boolean;
  error?: unknown;
  total: number;
  shown: number;
}): ListFrameState {
  if (error !== undefined && error !== null) return "error";
  if (loading) return "loading";
  if (total === 0) return "empty";
  if (shown === 0) return "no-match";
  return "rows";
}

export interface ListFrameProps {
  /** The list's read is still running (no rows yet). */
  loading: boolean;
  /** The list's read failed: the red failure card with `errorTitle` and the error's message. */
  error?: unknown;
  errorTitle: string;
  /** Rows stored (before search and chips), and rows left after them. */
  total: number;
  shown: number;
  /** Nothing stored yet: the empty state, usually with its first-record action. */
  empty: EmptyStateProps;
  /** Search or chips hide every row: the "no match" state with its reset. A list that nothing
      filters never shows it: without one it is the empty state. */
  noMatch?: EmptyStateProps;
  /** Skeleton rows while loading (0 draws none) and their height. */
  skeletonRows?: number;
  skeletonHeight?: number;
  /** Loading rows of the list's own shape, in place of the plain bars. */
  skeleton?: ReactNode;
  /** "card" sets the failure, empty and no-match states in a card of their own (lists of cards). */
  frame?: "plain" | "card";
  /** The rows, drawn only when some are shown. */
  children: ReactNode;
}

/**
 * The red card of a read that failed: its title and the error's message. `page` sets it flush
 * in the page's column; without it, it keeps a margin inside the card it sits in.
 */
export function ErrorCard({ title, error, page = false }: { title: string; error: unknown; page?: boolean }) {
  return (
    <div className={cn("ui-list-error", page && "ui-list-error--page")} role="alert">
      <strong>{title}</strong>
      <span>{errorMessage(error)}</span>
    </div>
  );
}

/** The four states every list lays out the same way, around the list itself. */
export function ListFrame({
  loading,
  error,
  errorTitle,
  total,
  shown,
  empty,
  noMatch,
  skeletonRows = 5,
  skeletonHeight = 40,
  skeleton,
  frame = "plain",
  children,
}: ListFrameProps) {
  const state = listFrameState({ loading, error, total, shown });
  const framed = (node: ReactNode) => (frame === "card" ? <Card>{node}</Card> : node);
  switch (state) {
    case "error":
      return <ErrorCard title={errorTitle} error={error} page={frame === "card"} />;
    case "loading":
      if (skeleton !== undefined) return <>{skeleton}</>;
      return skeletonRows > 0 ? (
        <div className="ui-list-skeleton" aria-busy="true" data-list-state="loading">
          {Array.from({ length: skeletonRows }, (_, i) => (
            <Skeleton key={i} height={skeletonHeight} />
          ))}
        </div>
      ) : null;
    case "empty":
      return framed(<EmptyState {...empty} />);
    case "no-match":
      return framed(<EmptyState {...(noMatch ?? empty)} />);
    default:
      return <>{children}</>;
  }
}
