import { useCallback, useEffect, useRef, useState } from "react";
import type { FieldErrors, FieldValues, UseFormSetFocus } from "react-hook-form";
import { toast } from "../toast";

type NamedErrors = Record<string, { message?: unknown } | undefined>;

/** The control a field is drawn with in `form`, or null when it has none there (or a hidden one). */
function controlOf(form: HTMLFormElement, name: string): Element | null {
  const found = form.elements.namedItem(name);
  const control = found instanceof RadioNodeList ? (found[0] ?? null) : found;
  if (!(control instanceof Element)) return null;
  return control instanceof HTMLInputElement && control.type === "hidden" ? null : control;
}

/**
 * The errors reordered as their fields are drawn in `form` (the order of the Tab key, not of
 * the schema or of registration); fields without a control there follow in their own order.
 */
export function inScreenOrder<T extends FieldValues>(
  errors: FieldErrors<T>,
  form: HTMLFormElement | null,
): FieldErrors<T> {
  const names = Object.keys(errors).filter((name) => name !== "root" && (errors as NamedErrors)[name]);
  const placed = names.map((name) => ({ name, control: form ? controlOf(form, name) : null }));
  const drawn = placed.filter((p): p is { name: string; control: Element } => p.control !== null);
  drawn.sort((a, b) =>
    a.control === b.control
      ? 0
      : a.control.compareDocumentPosition(b.control) & Node.DOCUMENT_POSITION_FOLLOWING
        ? -1
        : 1,
  );
  const ordered: Record<string, unknown> = {};
  for (const { name } of [...drawn, ...placed.filter((p) => p.control === null)]) {
    ordered[name] = (errors as NamedErrors)[name];
  }
  return ordered as FieldErrors<T>;
}

/**
 * The invalid-submit handler: the first invalid field on screen is both the one the toast
 * names and the one focused. `form` is the `<form>` the fields are drawn in.
 */
export function focusFirstError<T extends FieldValues>(
  setFocus: UseFormSetFocus<T>,
  form: () => HTMLFormElement | null = () => null,
) {
  return (errors: FieldErrors<T>): void => {
    const field = Object.keys(inScreenOrder(errors, form()))[0];
    if (field === undefined) return;
    const message = (errors as NamedErrors)[field]?.message;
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
