import type { ReactNode } from "react";
import { X } from "lucide-react";

export function BulkActionBar({
  count,
  onClear,
  children,
  label = "dipilih",
}: {
  count: number;
  onClear: () => void;
  children?: ReactNode;
  label?: string;
}) {
  if (count === 0) return null;
  return (
    <div className="ui-bulkbar" role="toolbar" aria-label="Aksi bulk pada item terpilih">
      <button
        type="button"
        className="ui-bulkbar__clear"
        aria-label="Batal pilih semua"
        title="Batal pilih semua"
        onClick={onClear}
      >
        <X size={14} aria-hidden="true" />
      </button>
      <span className="ui-bulkbar__count">
        <span className="num">{count}</span> {label}
      </span>
      <span className="ui-bulkbar__divider" aria-hidden="true" />
      <div className="ui-bulkbar__actions">{children}</div>
    </div>
  );
}
