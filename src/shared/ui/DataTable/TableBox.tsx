import { useContext, type KeyboardEvent, type ReactNode, type RefObject } from "react";
import { cn } from "@/shared/lib/cn";
import { TableFillsView } from "./useBoxSize";

/**
 * The box a table scrolls in, both ways, with its own drawn bars: the header sticks to its top
 * edge and the row actions (`RowActions`) to its right edge. Focusable, so the arrow keys, Home
 * and End move it; named after the table when the table has a name. In a list's card it fills
 * the card.
 */
export function TableBox({
  boxRef,
  label,
  onKeyDown,
  children,
}: {
  boxRef: RefObject<HTMLDivElement | null>;
  label: string | undefined;
  onKeyDown?: (e: KeyboardEvent<HTMLDivElement>) => void;
  children: ReactNode;
}) {
  const fills = useContext(TableFillsView) !== null;
  return (
    <div
      ref={boxRef}
      className={cn("ui-table-box sorvel-scroll", fills && "ui-table-box--fill")}
      tabIndex={0}
      role={label ? "region" : undefined}
      aria-label={label}
      onKeyDown={onKeyDown}
    >
      {children}
    </div>
  );
}
