import { useState, type ReactNode } from "react";
import { TriangleAlert } from "lucide-react";
import { Button } from "./Button";
import { Modal } from "./Modal";
import { toast } from "./toast";
import { errorMessage } from "@/shared/lib/error-message";

export interface ConfirmDialogProps {
  open: boolean;
  onClose: () => void;
  onConfirm: () => void | Promise<unknown>;
  title: ReactNode;
  description?: ReactNode;
  confirmLabel?: string;
  cancelLabel?: string;
  /** The confirm button's text while the action runs. */
  busyLabel?: string;
  variant?: "danger" | "primary";
  children?: ReactNode;
}

export function ConfirmDialog({
  open,
  onClose,
  onConfirm,
  title,
  description,
  confirmLabel = "Konfirmasi",
  cancelLabel = "Batal",
  busyLabel = "Memproses…",
  variant = "danger",
  children,
}: ConfirmDialogProps) {
  const [busy, setBusy] = useState(false);

  const confirm = async () => {
    setBusy(true);
    try {
      await onConfirm();
      onClose();
    } catch (err) {
      toast.error(`Gagal. Coba lagi. (${errorMessage(err)})`);
    } finally {
      setBusy(false);
    }
  };

  // While the action runs, Escape, the backdrop and × do nothing: the outcome closes it.
  const dismiss = () => {
    if (!busy) onClose();
  };

  const danger = variant === "danger";
  return (
    <Modal
      open={open}
      onClose={dismiss}
      title={title}
      size="sm"
      footer={
        <>
          {/* Enter right after opening must never confirm a deletion. */}
          <Button variant="secondary" onClick={onClose} disabled={busy} autoFocus={danger}>
            {cancelLabel}
          </Button>
          <Button
            variant="primary"
            className={danger ? "ui-btn--danger" : undefined}
            onClick={() => void confirm()}
            disabled={busy}
            autoFocus={!danger}
          >
            {busy ? busyLabel : confirmLabel}
          </Button>
        </>
      }
    >
      <div className="ui-confirm">
        {danger && (
          <span className="ui-confirm__icon" aria-hidden="true">
            <TriangleAlert size={18} />
          </span>
        )}
        <div className="ui-confirm__text">
          {description && <p className="ui-confirm__desc">{description}</p>}
          {children}
        </div>
      </div>
    </Modal>
  );
}
