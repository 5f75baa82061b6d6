import "./styles/list-controls.css";
import { errorMessage } from "@/shared/lib/error-message";
import { cn } from "@/shared/lib/cn";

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
