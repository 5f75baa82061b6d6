import { useEffect, useState } from "react";

/** The browser's online flag; true where there is none. */
export function isBrowserOnline(): boolean {
  return typeof navigator === "undefined" || typeof navigator.onLine !== "boolean" ? true : navigator.onLine;
}

/** The browser's online state, following the window's "online" and "offline" events. */
export function useOnlineStatus(): boolean {
  const [online, setOnline] = useState(isBrowserOnline);
  useEffect(() => {
    const up = () => setOnline(true);
    const down = () => setOnline(false);
    window.addEventListener("online", up);
    window.addEventListener("offline", down);
    return () => {
      window.removeEventListener("online", up);
      window.removeEventListener("offline", down);
    };
  }, []);
  return online;
}
