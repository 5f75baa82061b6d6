import type { HTMLAttributes, ReactNode } from "react";
import "./styles/list-controls.css";
import { Card } from "./Card";
import { TableFillsView } from "./DataTable";
import { ListFrame, type ListStates } from "./ListFrame";
import { cn } from "@/shared/lib/cn";

export interface ListCardProps extends Omit<HTMLAttributes<HTMLDivElement>, "title"> {
  /** The head bar's title, at its start. */
  title?: ReactNode;
  /** The head bar's tools after the title: search, filters, chips, the count. */
  tools?: ReactNode;
  /** Between the head bar and the list: a bulk-action bar, a note. */
  under?: ReactNode;
  /** Under the list, in every state of it: a summary, a note. */
  footer?: ReactNode;
  /** The list's states (failure, loading, empty, no match); without it the list is drawn as it is. */
  frame?: ListStates;
  /** The list: as a rule one `DataTable`, which then takes the height the page leaves it. */
  children: ReactNode;
}

/**
 * The card around a screen's list: its head bar, its states, and its table, which fills the
 * view's height left by what stands above and below the card, so the table's bottom edge and
 * bars are on screen when the screen opens and its header whenever its rows are.
 */
export function ListCard({ title, tools, under, footer, frame, className, children, ...rest }: ListCardProps) {
  const bar = title !== undefined || tools !== undefined;
  return (
    <Card padding="none" className={cn("ui-list-card", className)} {...rest}>
      {bar && (
        <div className="ui-list-card__bar">
          {title !== undefined && <h3 className="ui-list-card__title">{title}</h3>}
          {tools}
        </div>
      )}
      {under}
      <TableFillsView.Provider value={true}>
        {frame ? <ListFrame {...frame}>{children}</ListFrame> : children}
      </TableFillsView.Provider>
      {footer}
    </Card>
  );
}
