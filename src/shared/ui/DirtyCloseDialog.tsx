import { ConfirmDialog } from "./ConfirmDialog";

export interface DirtyCloseDialogProps {
  confirmOpen: boolean;
  confirmClose: () => void;
  confirmDiscard: () => void;
}

/** The "Tutup tanpa simpan?" question of every form dialog; takes `useDirtyClose`'s values as they come. */
export function DirtyCloseDialog({ confirmOpen, confirmClose, confirmDiscard }: DirtyCloseDialogProps) {
  return (
    <ConfirmDialog
      open={confirmOpen}
      onClose={confirmClose}
      onConfirm={confirmDiscard}
      title="Tutup tanpa simpan?"
      description="Perubahan yang sudah kamu isi akan hilang. Yakin tutup?"
      confirmLabel="Ya, Tutup"
      variant="primary"
    />
  );
}
