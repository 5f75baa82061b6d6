import { useLayoutEffect, useRef, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { X } from "lucide-react";
import { cn } from "@/shared/lib/cn";

export interface ModalProps {
  open: boolean;
  onClose: () => void;
  title: ReactNode;
  description?: ReactNode;
  children?: ReactNode;
  footer?: ReactNode;
  size?: "sm" | "md" | "lg";
}

const FOCUSABLE = [
  "a[href]",
  "button:not([disabled])",
  "input:not([disabled])",
  "select:not([disabled])",
  "textarea:not([disabled])",
  '[tabindex]:not([tabindex="-1"])',
].join(",");

export const INITIAL_FOCUS_DELAY_MS = 50;

// Recently focused elements, newest last: content that autofocuses on mount
// does so before the dialog's effects run, so the opener is looked up here.
const focusHistory: Element[] = [];
let historyListening = false;
function trackFocus() {
  if (historyListening || typeof document === "undefined") return;
  historyListening = true;
  document.addEventListener(
    "focusin",
    (e) => {
      if (!(e.target instanceof Element)) return;
      focusHistory.push(e.target);
      if (focusHistory.length > 8) focusHistory.shift();
    },
    true,
  );
}
trackFocus();

// Open dialogs, innermost last: only the innermost traps Tab.
const openStack: HTMLElement[] = [];
let scrollLocks = 0;
let savedOverflow = "";

function findOpener(dialog: HTMLElement): HTMLElement | null {
  const active = document.activeElement;
  if (active instanceof HTMLElement && active !== document.body && !dialog.contains(active)) {
    return active;
  }
  for (let i = focusHistory.length - 1; i >= 0; i--) {
    const el = focusHistory[i];
    if (el instanceof HTMLElement && !dialog.contains(el)) return el;
  }
  return null;
}

export function Modal({ open, onClose, title, description, children, footer, size = "md" }: ModalProps) {
  const dialogRef = useRef<HTMLDivElement>(null);
  const closeRef = useRef<HTMLButtonElement>(null);
  const onCloseRef = useRef(onClose);
  useLayoutEffect(() => {
    onCloseRef.current = onClose;
  });

  // Runs on opening and closing only, never on a redraw with new arguments.
  useLayoutEffect(() => {
    if (!open) return;
    const dialog = dialogRef.current;
    if (!dialog) return;
    const opener = findOpener(dialog);
    openStack.push(dialog);
    if (scrollLocks++ === 0) {
      savedOverflow = document.body.style.overflow;
      document.body.style.overflow = "hidden";
    }

    const onKey = (e: KeyboardEvent) => {
      if (e.key === "Escape") {
        // Only the innermost dialog answers: Escape in a nested dialog leaves its parent open.
        if (openStack[openStack.length - 1] === dialog) onCloseRef.current();
        return;
      }
      if (e.key !== "Tab" || openStack[openStack.length - 1] !== dialog) return;
      const items = Array.from(dialog.querySelectorAll<HTMLElement>(FOCUSABLE));
      if (items.length === 0) return;
      const first = items[0];
      const last = items[items.length - 1];
      const active = document.activeElement;
      if (e.shiftKey) {
        if (active === first || !dialog.contains(active)) {
          e.preventDefault();
          last.focus();
        }
      } else if (active === last || !dialog.contains(active)) {
        e.preventDefault();
        first.focus();
      }
    };
    document.addEventListener("keydown", onKey);

    const timer = setTimeout(() => {
      if (!dialog.contains(document.activeElement)) closeRef.current?.focus();
    }, INITIAL_FOCUS_DELAY_MS);

    return () => {
      clearTimeout(timer);
      document.removeEventListener("keydown", onKey);
      const at = openStack.lastIndexOf(dialog);
      if (at >= 0) openStack.splice(at, 1);
      if (--scrollLocks === 0) document.body.style.overflow = savedOverflow;
      if (opener && opener.isConnected) opener.focus();
    };
  }, [open]);

  if (!open) return null;
  return createPortal(
    <div className="ui-modal-layer">
      <button
        type="button"
        className="ui-modal-backdrop"
        aria-label="Tutup dialog"
        tabIndex={-1}
        onClick={() => onCloseRef.current()}
      />
      <div
        ref={dialogRef}
        role="dialog"
        aria-modal="true"
        aria-label={typeof title === "string" ? title : undefined}
        className={cn("ui-modal", `ui-modal--${size}`)}
      >
        <div className="ui-modal__header">
          <div className="ui-modal__titles">
            <h2 className="ui-modal__title display">{title}</h2>
            {description && <p className="ui-modal__desc">{description}</p>}
          </div>
          <button
            ref={closeRef}
            type="button"
            className="ui-modal__close"
            aria-label="Tutup"
            onClick={() => onCloseRef.current()}
          >
            <X size={16} aria-hidden="true" />
          </button>
        </div>
        <div className="ui-modal__body sorvel-scroll">{children}</div>
        {footer && <div className="ui-modal__footer">{footer}</div>}
      </div>
    </div>,
    document.body,
  );
}
