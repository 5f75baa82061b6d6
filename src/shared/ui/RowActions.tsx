import type { ButtonHTMLAttributes, ReactNode } from "react";
import { cn } from "@/shared/lib/cn";
import { Button } from "./Button";

/** The look of one row action, for a link that acts as one (a row's detail screen). */
export const ROW_ACTION_CLASS = "ui-btn ui-btn--ghost ui-btn--icon";

/**
 * The header cell over the row actions: the table's last column, pinned to the right edge of
 * the table's box like the cells under it. Named for screen readers; `shown` prints the name.
 */
export function RowActionsHead({ label = "Aksi", shown = false }: { label?: string; shown?: boolean }) {
  return (
    <th className="ui-row-actions" scope="col">
      {shown ? label : <span className="sr-only">{label}</span>}
    </th>
  );
}

/**
 * A row's actions, side by side at the end of the row: the table's last column, pinned to the
 * right edge of the table's box, so they stay in reach however far the row runs past it. Always
 * shown: the pinned column keeps its room either way, and an empty one hides that it holds any.
 */
export function RowActions({ children, className }: { children: ReactNode; className?: string }) {
  return (
    <td className={cn("ui-row-actions", className)}>
      <div className="ui-row-actions__set">{children}</div>
    </td>
  );
}

export interface RowActionProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, "children"> {
  /** The action's name, read out and shown on hover (unless `title` says more). */
  label: string;
  icon: ReactNode;
  /** A destructive action (delete): red on hover. */
  danger?: boolean;
}

/** One icon action of a row, a ghost button of the kit. */
export function RowAction({ label, icon, danger = false, title, ...rest }: RowActionProps) {
  return (
    <Button variant={danger ? "danger-ghost" : "ghost"} size="icon" aria-label={label} title={title ?? label} {...rest}>
      {icon}
    </Button>
  );
}
