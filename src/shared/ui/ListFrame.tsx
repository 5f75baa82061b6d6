import type { ReactNode } from "react";
import "./styles/list-controls.css";
import { Card } from "./Card";
import { EmptyState, type EmptyStateProps } from "./EmptyState";
import { ErrorCard } from "./ErrorCard";
import { ListSkeleton } from "./ListSkeleton";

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

/**
 * Where a failed read shows: by default the frame draws its red card, titled `errorTitle`, in
 * place of the list. With `errorAbove` the screen draws it (`ErrorCard`) above the list's card or
 * above the figures over it, and under it the list shows `"empty"`: as if its read had come back
 * empty (its empty state, or the rows it has without that read), or `"bar"`: nothing under its
 * card's bar.
 */
type ListFailure =
  { errorTitle: string; errorAbove?: undefined } | { errorAbove: "empty" | "bar"; errorTitle?: undefined };

/** A list's states, as a list card takes them. */
export type ListStates = ListFailure & {
  /** The list's read is still running (no rows yet). */
  loading: boolean;
  /** The list's read failed (a query's error; null or undefined when it did not). */
  error?: unknown;
  /** Rows stored (before search and chips), and rows left after them. */
  total: number;
  shown: number;
  /** Nothing stored yet: the empty state, usually with its first-record action. A list that
      always has rows (one a category) has none. */
  empty?: EmptyStateProps;
  /** Search or chips hide every row: the "no match" state with its reset. A list that nothing
      filters never shows it: without one it is the empty state. */
  noMatch?: EmptyStateProps;
  /** The loading rows (`ListSkeleton`); five plain bars unless given, none when null. */
  skeleton?: ReactNode;
};

export type ListFrameProps = ListStates & {
  /** "card" sets the failure, empty and no-match states in a card of their own (lists of cards). */
  frame?: "plain" | "card";
  /** The rows, drawn only when some are shown. */
  children: ReactNode;
};

/** The four states every list lays out the same way, around the list itself. */
export function ListFrame({
  loading,
  error,
  errorTitle,
  errorAbove,
  total,
  shown,
  empty,
  noMatch,
  skeleton = <ListSkeleton />,
  frame = "plain",
  children,
}: ListFrameProps) {
  const failed = error !== undefined && error !== null;
  if (failed && errorAbove === undefined) {
    return <ErrorCard title={errorTitle} error={error} page={frame === "card"} />;
  }
  // A failure told above ends the read: the list stands as if it had come back empty.
  if (failed && errorAbove === "bar") return null;
  const state = listFrameState({ loading: loading && !failed, total, shown });
  const framed = (node: ReactNode) => (frame === "card" ? <Card>{node}</Card> : node);
  const emptyState = (props: EmptyStateProps | undefined) => (props ? framed(<EmptyState {...props} />) : null);
  switch (state) {
    case "loading":
      return <>{skeleton}</>;
    case "empty":
      return emptyState(empty);
    case "no-match":
      return emptyState(noMatch ?? empty);
    default:
      return <>{children}</>;
  }
}
