import { useEffect, useState, useSyncExternalStore } from "react";
import { Download, Loader2, Sparkles, X } from "lucide-react";
// The checker alone: the settings page's card and its kit stay out of the first screen's code.
import { createUpdateChecker, type UpdateCheckerController } from "@/features/update-check/checker";
import { progressPercent, progressText } from "@/features/update-check/model";
import { STORAGE_KEYS } from "@/shared/constants";
import { SQLITE_PLATFORM, db, getHostBridge } from "@/shared/db";
import { Button } from "@/shared/ui/Button";
import { toast } from "@/shared/ui/toast";
import "./update-checker.css";

function createChecker(): UpdateCheckerController {
  return createUpdateChecker({
    bridge: getHostBridge,
    readDismissed: () => {
      try {
        return localStorage.getItem(STORAGE_KEYS.updateDismissedVersion);
      } catch {
        return null;
      }
    },
    writeDismissed: (version) => {
      try {
        localStorage.setItem(STORAGE_KEYS.updateDismissedVersion, version);
      } catch {
        // The banner still hides for this run.
      }
    },
    notify: toast,
    log: (...args) => console.error(...args),
  });
}

/** Checks for a newer release 5 s after start and every 6 hours; desktop only. */
export function UpdateChecker() {
  if (db.platform !== SQLITE_PLATFORM) return null;
  return <DesktopUpdateChecker />;
}

function DesktopUpdateChecker() {
  const [checker] = useState(createChecker);
  const view = useSyncExternalStore(checker.subscribe, checker.view);
  useEffect(() => checker.start(), [checker]);
  return <UpdateBanner view={view} onInstall={() => void checker.install()} onDismiss={checker.dismiss} />;
}

export function UpdateBanner({
  view,
  onInstall,
  onDismiss,
}: {
  view: ReturnType<UpdateCheckerController["view"]>;
  onInstall: () => void;
  onDismiss: () => void;
}) {
  const { state } = view;
  const shown =
    (state.status === "available" && !view.hidden) || state.status === "downloading" || state.status === "installing";
  if (!shown) return null;
  return (
    <div className="upd-banner" role="status" aria-live="polite" data-state={state.status}>
      <div className="upd-banner__tile" aria-hidden="true">
        <Sparkles size={16} />
      </div>
      <div className="upd-banner__body">
        {state.status === "available" && (
          <>
            <p className="upd-banner__title">Update tersedia · v{state.version}</p>
            {state.body && <p className="upd-banner__notes">{state.body}</p>}
            <div className="upd-banner__actions">
              <Button variant="primary" leftIcon={<Download size={14} aria-hidden="true" />} onClick={onInstall}>
                Update Sekarang
              </Button>
              <Button variant="secondary" onClick={onDismiss}>
                Nanti
              </Button>
            </div>
          </>
        )}
        {state.status === "downloading" && (
          <>
            <p className="upd-banner__title">
              <Loader2 size={14} className="upd-banner__spin" aria-hidden="true" /> Mengunduh update…
            </p>
            <div className="upd-banner__bar" aria-hidden="true">
              <div className="upd-banner__fill" style={{ width: `${progressPercent(state)}%` }} />
            </div>
            <p className="upd-banner__progress num">{progressText(state)}</p>
          </>
        )}
        {state.status === "installing" && (
          <p className="upd-banner__title">
            <Loader2 size={14} className="upd-banner__spin" aria-hidden="true" /> Memasang update… App akan restart.
          </p>
        )}
      </div>
      {state.status === "available" && (
        <button type="button" className="upd-banner__close" aria-label="Tutup notifikasi update" onClick={onDismiss}>
          <X size={14} aria-hidden="true" />
        </button>
      )}
    </div>
  );
}
