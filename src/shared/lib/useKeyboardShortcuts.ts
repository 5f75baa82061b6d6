import { useEffect } from "react";

/** Keys: one character ("?") or a prefix, a blank and a character ("g d"). */
export type ShortcutMap = Record<string, () => void>;

export const PREFIX_TIMEOUT_MS = 1500;

/** True when the key goes to something the user is typing into. */
function isTypingTarget(target: EventTarget | null): boolean {
  if (!target || typeof (target as Element).tagName !== "string") return false;
  const el = target as HTMLElement;
  const tag = el.tagName;
  return tag === "INPUT" || tag === "TEXTAREA" || tag === "SELECT" || el.isContentEditable;
}

export interface ShortcutHandler {
  handle(e: KeyboardEvent): void;
  dispose(): void;
}

/** The key logic behind the hook; keys compare by the produced character, case included. */
export function createShortcutHandler(map: ShortcutMap, timeoutMs = PREFIX_TIMEOUT_MS): ShortcutHandler {
  let pending: string | null = null;
  let timer: ReturnType<typeof setTimeout> | null = null;
  const prefixes = new Set(
    Object.keys(map)
      .filter((k) => k.includes(" "))
      .map((k) => k.slice(0, k.indexOf(" "))),
  );

  const clear = () => {
    pending = null;
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };

  return {
    handle(e) {
      if (e.ctrlKey || e.metaKey || e.altKey || isTypingTarget(e.target)) return;
      const key = e.key;
      if (pending !== null) {
        const combo = `${pending} ${key}`;
        clear();
        const action = map[combo];
        if (action) {
          e.preventDefault();
          action();
        }
        return;
      }
      if (prefixes.has(key)) {
        pending = key;
        timer = setTimeout(clear, timeoutMs);
        return;
      }
      const action = map[key];
      if (action) {
        e.preventDefault();
        action();
      }
    },
    dispose: clear,
  };
}

/** One key listener on the document for as long as the owner lives; replaced when the map changes. */
export function useKeyboardShortcuts(map: ShortcutMap): void {
  useEffect(() => {
    const handler = createShortcutHandler(map);
    const onKey = (e: KeyboardEvent) => handler.handle(e);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("keydown", onKey);
      handler.dispose();
    };
  }, [map]);
}
