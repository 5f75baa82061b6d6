import { useCallback, useEffect, useRef, useState, type ReactElement, type ReactNode } from "react";
import { ConfirmDialog } from "./ConfirmDialog";
import { toast } from "./toast";

export interface ConfirmDeleteOptions<T> {
  /** Deletes the record; a rejection is a failed delete. */
  remove: (target: T) => Promise<unknown>;
  title: ReactNode | ((target: T) => ReactNode);
  description?: ReactNode | ((target: T) => ReactNode);
  /** The confirm button's text; the dialog's own "Konfirmasi" when left out. */
  confirmLabel?: string;
  /** The success toast. */
  deleted: (target: T) => string;
  /**
   * The failure toast, and the dialog closes either way (a refused delete is said, not retried).
   * Left out, the dialog stays open and says "Gagal. Coba lagi. (…)".
   */
  failed?: (err: unknown, target: T) => string;
}

export interface ConfirmDelete<T> {
  /** Opens the confirmation for this record: what the row's delete button calls. */
  ask: (target: T) => void;
  /** The record being asked about, or null. */
  target: T | null;
  /** The confirmation dialog, rendered once by the screen. */
  dialog: ReactElement;
}

const textFor = <T,>(text: ReactNode | ((target: T) => ReactNode), target: T) =>
  typeof text === "function" ? text(target) : text;

/** A record's delete behind its confirmation, with the toast of its outcome. */
export function useConfirmDelete<T>(options: ConfirmDeleteOptions<T>): ConfirmDelete<T> {
  // Wrapped, so a record that is itself falsy or null-like is still an open question.
  const [asked, setAsked] = useState<{ target: T } | null>(null);
  const latest = useRef(options);
  useEffect(() => {
    latest.current = options;
  });

  const ask = useCallback((target: T) => setAsked({ target }), []);
  const close = useCallback(() => setAsked(null), []);

  const confirm = async () => {
    if (!asked) return;
    const { target } = asked;
    const { remove, deleted, failed } = latest.current;
    try {
      await remove(target);
    } catch (err) {
      if (!failed) throw err;
      toast.error(failed(err, target));
      return;
    }
    toast.success(deleted(target));
  };

  const { title, description, confirmLabel } = options;
  const dialog = (
    <ConfirmDialog
      open={asked !== null}
      onClose={close}
      onConfirm={confirm}
      title={asked ? textFor(title, asked.target) : null}
      description={asked ? textFor(description, asked.target) : undefined}
      confirmLabel={confirmLabel}
    />
  );
  return { ask, target: asked?.target ?? null, dialog };
}
