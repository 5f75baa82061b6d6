import type { ReactNode } from "react";
import { Search } from "lucide-react";
import { cn } from "@/shared/lib/cn";
import "./styles/list-controls.css";

/** A text field with a search glass, for list toolbars. */
export function SearchInput({
  value,
  onChange,
  placeholder,
  label,
  className,
}: {
  value: string;
  onChange: (value: string) => void;
  placeholder?: string;
  /** Accessible name; the placeholder when absent. */
  label?: string;
  className?: string;
}) {
  return (
    <div className={cn("ui-search", className)}>
      <Search className="ui-search__icon" size={14} aria-hidden="true" />
      <input
        type="search"
        className="ui-control ui-search__input"
        value={value}
        placeholder={placeholder}
        aria-label={label ?? placeholder}
        onChange={(e) => onChange(e.target.value)}
      />
    </div>
  );
}

export interface ChipOption<K extends string> {
  key: K;
  label: ReactNode;
  disabled?: boolean;
}

/** One-of-many filter chips; the active one is pressed. */
export function ChipGroup<K extends string>({
  options,
  value,
  onChange,
  label,
  className,
}: {
  options: readonly ChipOption<K>[];
  value: K;
  onChange: (key: K) => void;
  label: string;
  className?: string;
}) {
  return (
    <div role="group" aria-label={label} className={cn("ui-chips", className)}>
      {options.map((o) => (
        <button
          key={o.key}
          type="button"
          className="ui-chip"
          aria-pressed={o.key === value}
          disabled={o.disabled}
          data-chip={o.key}
          onClick={() => onChange(o.key)}
        >
          {o.label}
        </button>
      ))}
    </div>
  );
}
