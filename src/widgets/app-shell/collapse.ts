import { useCallback, useEffect, useState } from "react";

export const COLLAPSE_KEY = "sorvel.sidebar.collapsed";
export type SidebarMode = "expanded" | "icons";

/** "true"/"false" as stored; anything else (or a failing read) falls back to the mode. */
export function readCollapsed(fallback: SidebarMode): boolean {
  try {
    const v = localStorage.getItem(COLLAPSE_KEY);
    if (v === "true") return true;
    if (v === "false") return false;
  } catch {
    // Blocked storage: the starting mode decides.
  }
  return fallback === "icons";
}

export function useSidebarCollapse(mode: SidebarMode = "expanded") {
  const [collapsed, setCollapsed] = useState(() => readCollapsed(mode));
  useEffect(() => {
    try {
      localStorage.setItem(COLLAPSE_KEY, String(collapsed));
    } catch {
      // The preference is a convenience only.
    }
  }, [collapsed]);
  const toggle = useCallback(() => setCollapsed((c) => !c), []);
  return { collapsed, toggle };
}

export const DESKTOP_MIN = 1024;

function isEditableTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable) return true;
  const tag = target.tagName;
  return tag === "INPUT" || tag === "TEXTAREA" || tag === "SELECT";
}

/** Ctrl+B (Cmd+B on a Mac) toggles the sidebar from 1024 px, never while typing. */
export function useCollapseShortcut(toggle: () => void) {
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key.toLowerCase() !== "b" || e.shiftKey || e.altKey) return;
      if (!(e.ctrlKey || e.metaKey)) return;
      if (window.innerWidth < DESKTOP_MIN || isEditableTarget(e.target)) return;
      e.preventDefault();
      toggle();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [toggle]);
}

/** Tracks a min-width media query. */
export function useMinWidth(px: number): boolean {
  const query = `(min-width: ${px}px)`;
  const [matches, setMatches] = useState(() =>
    typeof window === "undefined" ? true : window.matchMedia(query).matches,
  );
  useEffect(() => {
    const mql = window.matchMedia(query);
    const onChange = () => setMatches(mql.matches);
    onChange();
    mql.addEventListener("change", onChange);
    return () => mql.removeEventListener("change", onChange);
  }, [query]);
  return matches;
}
