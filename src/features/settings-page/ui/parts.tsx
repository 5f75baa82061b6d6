import type { ReactNode } from "react";
import { cn } from "@/shared/lib/cn";
import { avatarColor, initials } from "../lib/avatar";

/** A person's round avatar: initials in white on the name's colour. */
export function Avatar({ name, size = 32 }: { name: string; size?: number }) {
  return (
    <span
      className="settings-avatar"
      style={{ background: avatarColor(name), width: size, height: size, fontSize: Math.round(size * 0.38) }}
      aria-hidden="true"
    >
      {initials(name)}
    </span>
  );
}

/** A small switch followed by its label; a click asks for the opposite value. */
export function ToggleButton({ on, onChange, label }: { on: boolean; onChange: (on: boolean) => void; label: string }) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      className={cn("settings-toggle", on && "is-on")}
      onClick={() => onChange(!on)}
    >
      <span className="settings-toggle__track" aria-hidden="true">
        <span className="settings-toggle__knob" />
      </span>
      <span className="settings-toggle__label">{label}</span>
    </button>
  );
}

/** One label-value line of a summary card. */
export function InfoLine({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="settings-info">
      <dt>{label}</dt>
      <dd>{children}</dd>
    </div>
  );
}

/** The bold "Catatan:" note under a card. */
export function Note({ children }: { children: ReactNode }) {
  return (
    <p className="settings-note">
      <strong>Catatan:</strong> {children}
    </p>
  );
}
