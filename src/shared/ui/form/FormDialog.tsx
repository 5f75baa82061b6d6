import type { ReactNode } from "react";
import type { FieldValues } from "react-hook-form";
import { DirtyCloseDialog } from "../DirtyCloseDialog";
import { FormActions } from "../Form";
import { Modal, type ModalProps } from "../Modal";
import type { RecordForm } from "./useRecordForm";

export interface FormDialogProps<T extends FieldValues> {
  form: RecordForm<T>;
  title: ReactNode;
  description?: ReactNode;
  size?: ModalProps["size"];
  submitLabel?: string;
  className?: string;
  /** Drawn in place of the form, e.g. while its choices load. */
  placeholder?: ReactNode;
  children: ReactNode;
}

/**
 * The frame of a record dialog: no closing while it saves, × / Escape / backdrop ask before
 * dropping changes, the footer's "Batal" closes at once.
 */
export function FormDialog<T extends FieldValues>({
  form,
  title,
  description,
  size,
  submitLabel,
  className,
  placeholder,
  children,
}: FormDialogProps<T>) {
  const { formId, open, onClose, saving, submit, dirtyClose } = form;
  return (
    <>
      <Modal
        open={open}
        onClose={saving ? () => undefined : dirtyClose.wrappedClose}
        title={title}
        description={description}
        size={size}
        footer={<FormActions onCancel={onClose} formId={formId} submitting={saving} submitLabel={submitLabel} />}
      >
        {placeholder ?? (
          <form id={formId} className={className} onSubmit={(e) => void submit(e)} noValidate>
            {children}
          </form>
        )}
      </Modal>
      <DirtyCloseDialog {...dirtyClose} />
    </>
  );
}
