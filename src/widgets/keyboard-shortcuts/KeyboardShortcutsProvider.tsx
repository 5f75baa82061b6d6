import { useMemo, useState, type ReactNode } from "react";
import { useNavigate } from "@tanstack/react-router";
import { useKeyboardShortcuts, type ShortcutMap } from "@/shared/lib/useKeyboardShortcuts";
import { lazyDialog } from "@/shared/ui/LazyDialog";
import { NAV_SHORTCUTS } from "./shortcuts";
import "./keyboard-shortcuts.css";

// The help's code waits until the page is idle or "?" is pressed.
const ShortcutsHelp = lazyDialog(() => import("./ShortcutsHelp").then((m) => m.ShortcutsHelp));

/** Two-key "g" shortcuts to the screens and "?" for the help; wraps the routed screens. */
export function KeyboardShortcutsProvider({ children }: { children?: ReactNode }) {
  const navigate = useNavigate();
  const [helpOpen, setHelpOpen] = useState(false);

  const map = useMemo<ShortcutMap>(() => {
    const m: ShortcutMap = { "?": () => setHelpOpen(true) };
    for (const s of NAV_SHORTCUTS) m[s.keys] = () => void navigate({ to: s.to } as Parameters<typeof navigate>[0]);
    return m;
  }, [navigate]);
  useKeyboardShortcuts(map);

  return (
    <>
      {children}
      <ShortcutsHelp open={helpOpen} onClose={() => setHelpOpen(false)} />
    </>
  );
}
