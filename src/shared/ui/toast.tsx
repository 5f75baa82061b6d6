import { useEffect, useId } from "react";
import { create } from "zustand";
import { CircleAlert, CircleCheck, Info, X } from "lucide-react";

export type ToastVariant = "success" | "error" | "info";
export interface Toast {
  id: string;
  variant: ToastVariant;
  message: string;
}

export const TOAST_MS = 4000;

interface ToastState {
  toasts: Toast[];
  /** Mounted containers, first one draws: the root and the shell may both mount one. */
  hosts: string[];
  push: (variant: ToastVariant, message: string) => string;
  dismiss: (id: string) => void;
}

function newId(): string {
  if (typeof crypto !== "undefined" && typeof crypto.randomUUID === "function") {
    return crypto.randomUUID();
  }
  return `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
}

export const useToastStore = create<ToastState>((set, get) => ({
  toasts: [],
  hosts: [],
  push: (variant, message) => {
    const id = newId();
    set({ toasts: [...get().toasts, { id, variant, message: String(message) }] });
    setTimeout(() => get().dismiss(id), TOAST_MS);
    return id;
  },
  dismiss: (id) => set({ toasts: get().toasts.filter((t) => t.id !== id) }),
}));

export const toast = {
  success: (message: string) => useToastStore.getState().push("success", message),
  error: (message: string) => useToastStore.getState().push("error", message),
  info: (message: string) => useToastStore.getState().push("info", message),
};

const ICONS = { success: CircleCheck, error: CircleAlert, info: Info } as const;

export function ToastContainer() {
  const self = useId();
  const toasts = useToastStore((s) => s.toasts);
  const dismiss = useToastStore((s) => s.dismiss);
  const primary = useToastStore((s) => s.hosts[0] === self);
  useEffect(() => {
    useToastStore.setState((s) => ({ hosts: [...s.hosts, self] }));
    return () => useToastStore.setState((s) => ({ hosts: s.hosts.filter((h) => h !== self) }));
  }, [self]);
  if (!primary || toasts.length === 0) return null;
  return (
    <div className="ui-toasts" role="status" aria-live="polite">
      {toasts.map((t) => {
        const Icon = ICONS[t.variant];
        return (
          <div key={t.id} className={`ui-toast ui-toast--${t.variant}`} data-variant={t.variant}>
            <Icon className="ui-toast__icon" size={16} aria-hidden="true" />
            <p className="ui-toast__msg">{t.message}</p>
            <button
              type="button"
              className="ui-toast__close"
              aria-label={`Tutup notifikasi: ${t.message.slice(0, 40)}`}
              onClick={() => dismiss(t.id)}
            >
              <X size={14} aria-hidden="true" />
            </button>
          </div>
        );
      })}
    </div>
  );
}
