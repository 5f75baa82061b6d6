import {
  forwardRef,
  type InputHTMLAttributes,
  type ReactNode,
  type SelectHTMLAttributes,
  type TextareaHTMLAttributes,
} from "react";
import { cn } from "@/shared/lib/cn";
import { Button } from "./Button";

export interface FormFieldProps {
  label: ReactNode;
  error?: string;
  hint?: ReactNode;
  required?: boolean;
  children: ReactNode;
  className?: string;
}

/** One label element around caption and control, so a click on the caption focuses the input. */
export function FormField({ label, error, hint, required, children, className }: FormFieldProps) {
  return (
    <label className={cn("ui-field", className)}>
      <span className="ui-field__label">
        {label}
        {required && (
          <span className="ui-field__req" aria-hidden="true">
            *
          </span>
        )}
      </span>
      {children}
      {error ? (
        <span className="ui-field__error" role="alert">
          {error}
        </span>
      ) : hint ? (
        <span className="ui-field__hint">{hint}</span>
      ) : null}
    </label>
  );
}

export function FormGrid({ children, className }: { children: ReactNode; className?: string }) {
  return <div className={cn("ui-form-grid", className)}>{children}</div>;
}

export function FormGridFull({ children, className }: { children: ReactNode; className?: string }) {
  return <div className={cn("ui-form-grid__full", className)}>{children}</div>;
}

type WithError = { error?: boolean };

export const Input = forwardRef<HTMLInputElement, InputHTMLAttributes<HTMLInputElement> & WithError>(function Input(
  { error, className, ...rest },
  ref,
) {
  return (
    <input
      ref={ref}
      aria-invalid={error || rest["aria-invalid"] || undefined}
      className={cn("ui-control", className)}
      {...rest}
    />
  );
});

export const Textarea = forwardRef<HTMLTextAreaElement, TextareaHTMLAttributes<HTMLTextAreaElement> & WithError>(
  function Textarea({ error, className, ...rest }, ref) {
    return (
      <textarea
        ref={ref}
        aria-invalid={error || rest["aria-invalid"] || undefined}
        className={cn("ui-control", "ui-control--textarea", className)}
        {...rest}
      />
    );
  },
);

export const Select = forwardRef<HTMLSelectElement, SelectHTMLAttributes<HTMLSelectElement> & WithError>(
  function Select({ error, className, ...rest }, ref) {
    return (
      <select
        ref={ref}
        aria-invalid={error || rest["aria-invalid"] || undefined}
        className={cn("ui-control", "ui-control--select", className)}
        {...rest}
      />
    );
  },
);

export interface FormActionsProps {
  onCancel: () => void;
  submitting?: boolean;
  submitLabel?: string;
  formId?: string;
}

/** Dialog footer that submits a form it does not contain, as a native submit button would. */
export function FormActions({ onCancel, submitting = false, submitLabel = "Simpan", formId }: FormActionsProps) {
  const submit = () => {
    if (!formId) return;
    const form = document.getElementById(formId);
    if (!(form instanceof HTMLFormElement)) {
      console.warn(`[FormActions] form with id="${formId}" not found in DOM`);
      return;
    }
    form.requestSubmit();
  };
  return (
    <>
      <Button variant="secondary" onClick={onCancel} disabled={submitting}>
        Batal
      </Button>
      <Button variant="primary" onClick={submit} disabled={submitting || !formId}>
        {submitting ? "Menyimpan…" : submitLabel}
      </Button>
    </>
  );
}
