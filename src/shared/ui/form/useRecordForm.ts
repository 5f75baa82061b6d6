import { useEffect, useRef, useState, type FormEvent } from "react";
import { useForm, type FieldErrors, type FieldValues, type Resolver, type UseFormReturn } from "react-hook-form";
import { zodResolver } from "@hookform/resolvers/zod";
import type { z } from "@/shared/lib/form-schema";
import { humanizeError } from "@/shared/lib/humanize-error";
import { toast } from "../toast";
import { focusFirstError, inScreenOrder, useDirtyClose, useFormDraft } from "./form-state";

export interface RecordFormOptions<T extends FieldValues> {
  /** The `<form>` element's id; a create form with `draft` keeps its draft under it. */
  formId: string;
  open: boolean;
  onClose: () => void;
  isEdit: boolean;
  /** The form's rules: a schema, or a resolver of its own. */
  schema?: z.ZodType<T, T>;
  resolver?: Resolver<T>;
  /** The starting values, taken again at every opening; undefined leaves the form as it is. */
  defaults: () => T | undefined;
  /** What the starting values are made of: a change while open starts the form again. */
  source?: readonly unknown[];
  /** Keep a create form's values as a draft while it is open. */
  draft?: boolean;
  /** Writes the record. A returned text is a refusal: it is shown and the form stays open. */
  save: (values: T) => Promise<string | null | void>;
  /** The success toast. */
  saved: string | ((values: T) => string);
  /** The failure toast; `humanizeError` by default. */
  failed?: (err: unknown) => string;
  /**
   * Replaces the invalid-submit handling: `errors` come in the order their fields are drawn,
   * `firstError` is the usual toast and focus.
   */
  onInvalid?: (errors: FieldErrors<T>, firstError: (errors: FieldErrors<T>) => void) => void;
}

export interface RecordForm<T extends FieldValues> extends UseFormReturn<T> {
  formId: string;
  open: boolean;
  onClose: () => void;
  saving: boolean;
  submit: (e?: FormEvent) => Promise<void>;
  dirtyClose: ReturnType<typeof useDirtyClose>;
}

function sameItems(a: readonly unknown[], b: readonly unknown[]) {
  return a.length === b.length && a.every((item, i) => Object.is(item, b[i]));
}

/**
 * A record dialog's form: starting values at every opening (a stored draft then replaces them),
 * the "Tutup tanpa simpan?" close, and the save with its toasts, draft clearing and close.
 */
export function useRecordForm<T extends FieldValues>(options: RecordFormOptions<T>): RecordForm<T> {
  const { formId, open, onClose, isEdit, schema, resolver, defaults, draft = false } = options;
  // Taken once: a create form's starting values hold fresh ids, and the opening takes its own.
  const [initial] = useState(defaults);
  const form = useForm<T>({
    resolver: resolver ?? (schema ? zodResolver(schema) : undefined),
    // A field is checked when left, after a save as before it: an error clears once its field
    // is fixed and left, and one the user has not reached stays.
    mode: "onBlur",
    reValidateMode: "onBlur",
    // Its own focus follows registration order and would land after ours on another field.
    shouldFocusError: false,
    defaultValues: initial as never,
  });
  const { reset, getValues, handleSubmit, setFocus } = form;

  const latest = useRef(options);
  useEffect(() => {
    latest.current = options;
  });

  // The source as an array that changes only when one of its items does.
  const [source, setSource] = useState(options.source ?? []);
  if (!sameItems(source, options.source ?? [])) setSource(options.source ?? []);

  // The values this opening started from: a draft missing a field takes it from them.
  const started = useRef<T | undefined>(undefined);
  useEffect(() => {
    if (!open) return;
    const values = latest.current.defaults();
    started.current = values;
    if (values !== undefined) reset(values);
  }, [open, source, reset]);

  const clearDraft = useFormDraft<T>({
    formId,
    open: open && draft,
    isEdit,
    watch: () => getValues(),
    reset: (values) => reset({ ...started.current, ...values }, { keepDefaultValues: true }),
  });
  const dirtyClose = useDirtyClose({ isDirty: form.formState.isDirty, onClose });

  const [saving, setSaving] = useState(false);
  const onValid = async (values: T) => {
    const { save, saved, failed = humanizeError } = latest.current;
    setSaving(true);
    try {
      const refusal = await save(values);
      if (refusal) {
        toast.error(refusal);
        return;
      }
      toast.success(typeof saved === "string" ? saved : saved(values));
      if (draft) clearDraft();
      onClose();
    } catch (err) {
      toast.error(failed(err));
    } finally {
      setSaving(false);
    }
  };
  const onInvalid = (errors: FieldErrors<T>) => {
    const drawnIn = () => {
      const element = document.getElementById(formId);
      return element instanceof HTMLFormElement ? element : null;
    };
    const firstError = focusFirstError(setFocus, drawnIn);
    const ordered = inScreenOrder(errors, drawnIn());
    const own = latest.current.onInvalid;
    if (own) own(ordered, firstError);
    else firstError(ordered);
  };
  const submit = (e?: FormEvent) => handleSubmit(onValid, onInvalid)(e);

  return { ...form, formId, open, onClose, saving, submit, dirtyClose };
}
