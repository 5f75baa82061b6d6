import { useCallback, useEffect, useRef, useState } from "react";
import type { FieldErrors, FieldValues, UseFormSetFocus } from "react-hook-form";
import { toast } from "../toast";

/**
 * The invalid-submit handler for `handleSubmit(onValid, focusFirstError(setFocus))`:
 * toasts and focuses only the first invalid field, in schema order.
 */
export function focusFirstError<T extends FieldValues>(setFocus: UseFormSetFocus<T>) {
  return (errors: FieldErrors<T>): void => {
    const field = Object.keys(errors)[0];
    if (field === undefined) return;
    const message = (errors as Record<string, { message?: unknown } | undefined>)[field]?.message;
    toast.error(
      typeof message === "string" && message ? `Periksa input "${field}": ${message}` : `Periksa input "${field}"`,
    );
    try {
      setFocus(field as Parameters<UseFormSetFocus<T>>[0]);
    } catch {
      // Unregistered or hidden field: the toast already names it.
    }
  };
}

export const STORAGE_PREFIX = "sorvel-draft-";
export const DEBOUNCE_MS = 500;
const TICK_MS = 1000;

export interface UseFormDraftArgs<T> {
  formId: string;
  open: boolean;
  isEdit: boolean;
  watch: () => T;
  reset: (values: T) => void;
}

/**
 * Keeps a create form's values in local storage while it is open. Call it after
 * the form's own reset-on-open effect so a stored draft replaces the empty values.
 */
export function useFormDraft<T>({ formId, open, isEdit, watch, reset }: UseFormDraftArgs<T>) {
  const key = STORAGE_PREFIX + formId;
  const watchRef = useRef(watch);
  const resetRef = useRef(reset);
  useEffect(() => {
    watchRef.current = watch;
    resetRef.current = reset;
  });

  const active = open && !isEdit;

  // Restore once per opening; the effect re-arms when the form closes.
  useEffect(() => {
    if (!active) return;
    let text: string | null;
    try {
      text = localStorage.getItem(key);
    } catch {
      return;
    }
    if (text === null) return;
    try {
      resetRef.current(JSON.parse(text) as T);
    } catch {
      try {
        localStorage.removeItem(key);
      } catch {
        // Nothing more to do for a blocked storage.
      }
    }
  }, [active, key]);

  useEffect(() => {
    if (!active) return;
    let pending: ReturnType<typeof setTimeout> | undefined;
    const tick = setInterval(() => {
      clearTimeout(pending);
      pending = setTimeout(() => {
        try {
          localStorage.setItem(key, JSON.stringify(watchRef.current()));
        } catch {
          // Storage full or blocked: the draft is a convenience only.
        }
      }, DEBOUNCE_MS);
    }, TICK_MS);
    return () => {
      clearInterval(tick);
      clearTimeout(pending);
    };
  }, [active, key]);

  return useCallback(() => {
    try {
      localStorage.removeItem(key);
    } catch {
      // Ignored: a stale draft only pre-fills the next create form.
    }
  }, [key]);
}

/** Routes a form dialog's ×, Escape and backdrop through "Tutup tanpa simpan?". */
export function useDirtyClose({ isDirty, onClose }: { isDirty: boolean; onClose: () => void }) {
  const [confirmOpen, setConfirmOpen] = useState(false);
  const wrappedClose = useCallback(() => {
    if (isDirty) setConfirmOpen(true);
    else onClose();
  }, [isDirty, onClose]);
  const confirmClose = useCallback(() => setConfirmOpen(false), []);
  const confirmDiscard = useCallback(() => {
    setConfirmOpen(false);
    onClose();
  }, [onClose]);
  return { wrappedClose, confirmOpen, confirmClose, confirmDiscard };
}
