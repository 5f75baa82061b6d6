import { useEffect, useState } from "react";
import { Download, X } from "lucide-react";
import { SQLITE_PLATFORM, db } from "@/shared/db";
import { Button } from "@/shared/ui/Button";
import "./pwa-prompt.css";

export const OFFLINE_READY_MS = 5000;

/**
 * Inside the desktop host the files come from the program itself: remove any service worker
 * and cache a browser build may have left in the web view. The host's scheme may lack both APIs.
 */
export async function cleanupDesktopCaches(
  nav: Navigator = navigator,
  cacheStorage: CacheStorage | undefined = globalThis.caches,
) {
  try {
    if (nav.serviceWorker) {
      for (const reg of await nav.serviceWorker.getRegistrations()) {
        await reg.unregister();
        console.info("[pwa] unregistered legacy SW (desktop build serves its own files)");
      }
    }
    if (cacheStorage) {
      for (const name of await cacheStorage.keys()) {
        await cacheStorage.delete(name);
        console.info(`[pwa] cleared cache: ${name}`);
      }
    }
  } catch (e) {
    console.warn("[pwa] cleanup error (non-fatal):", e);
  }
}

interface InstallPromptEvent extends Event {
  prompt(): Promise<void>;
}

export function PwaUpdatePrompt() {
  const desktop = db.platform === SQLITE_PLATFORM;
  useEffect(() => {
    if (desktop) void cleanupDesktopCaches();
  }, [desktop]);
  if (desktop) return null;
  return <BrowserPwa />;
}

/** The same interface opened from a web server in a plain browser: offline copy and install. */
function BrowserPwa() {
  const [offlineReady, setOfflineReady] = useState(false);
  const [installEvent, setInstallEvent] = useState<InstallPromptEvent | null>(null);

  useEffect(() => {
    const sw = navigator.serviceWorker;
    if (!sw) return;
    const hadController = Boolean(sw.controller);
    let timer: ReturnType<typeof setTimeout> | undefined;
    let reloading = false;
    const onControllerChange = () => {
      if (!hadController) {
        // First install: this page is now served offline.
        setOfflineReady(true);
        timer = setTimeout(() => setOfflineReady(false), OFFLINE_READY_MS);
        return;
      }
      if (reloading) return;
      reloading = true;
      window.location.reload();
    };
    sw.addEventListener("controllerchange", onControllerChange);
    sw.register("/sw.js", { scope: "/" }).catch((e) => console.warn("[pwa] register failed:", e));
    return () => {
      sw.removeEventListener("controllerchange", onControllerChange);
      clearTimeout(timer);
    };
  }, []);

  useEffect(() => {
    const onPrompt = (e: Event) => {
      e.preventDefault();
      setInstallEvent(e as InstallPromptEvent);
    };
    window.addEventListener("beforeinstallprompt", onPrompt);
    return () => window.removeEventListener("beforeinstallprompt", onPrompt);
  }, []);

  return (
    <>
      {offlineReady && (
        <div className="pwa-toast" role="status">
          App siap dipakai offline
        </div>
      )}
      {installEvent && (
        <div className="pwa-install" role="dialog" aria-label="Install SORVEL Dashboard">
          <Download size={16} aria-hidden="true" />
          <span className="pwa-install__text">Install SORVEL Dashboard di perangkat ini</span>
          <Button
            variant="primary"
            onClick={() => {
              void installEvent.prompt();
              setInstallEvent(null);
            }}
          >
            Install
          </Button>
          <Button
            variant="secondary"
            onClick={() => setInstallEvent(null)}
            leftIcon={<X size={12} aria-hidden="true" />}
          >
            Nanti
          </Button>
        </div>
      )}
    </>
  );
}
