import { useMemo, useRef, useState, type HTMLAttributes, type ReactNode } from "react";
import "./styles/list-controls.css";
import { Card } from "./Card";
import { cardCap, TableFillsView, type FillTarget } from "./DataTable";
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
 * The card around a screen's list: its head bar, its states, and its table. While a table fills
 * it, the card grows into the view's height left by what stands above and below it (and no
 * taller than the whole list), so the table's bottom edge and bars are on screen when the screen
 * opens and its header whenever its rows are.
 */
export function ListCard({ title, tools, under, footer, frame, className, children, ...rest }: ListCardProps) {
  const bar = title !== undefined || tools !== undefined;
  const card = useRef<HTMLDivElement>(null);
  const [filling, setFilling] = useState(false);
  const fill = useMemo<FillTarget>(
    () => ({
      setFilling: (on) => {
        setFilling(on);
        if (!on) card.current?.style.removeProperty("max-height");
      },
      cap: (boxInner, content) => {
        const el = card.current;
        if (!el) return;
        const max = `${cardCap(el.getBoundingClientRect().height, boxInner, content)}px`;
        if (el.style.maxHeight !== max) el.style.maxHeight = max;
      },
    }),
    [],
  );
  return (
    <Card
      ref={card}
      padding="none"
      className={cn("ui-list-card", filling && "ui-list-card--fill", className)}
      {...rest}
    >
      {bar && (
        <div className="ui-list-card__bar">
          {title !== undefined && <h3 className="ui-list-card__title">{title}</h3>}
          {tools}
        </div>
      )}
      {under}
      <TableFillsView.Provider value={fill}>
        {frame ? <ListFrame {...frame}>{children}</ListFrame> : children}
      </TableFillsView.Provider>
      {footer}
    </Card>
  );
}
