import { invokeHost, type HostBridge } from "@/shared/db";
import {
  CHECK_INTERVAL_MS,
  INITIAL_DELAY_MS,
  RESTART_COMMAND,
  applyUpdaterEvent,
  checkForUpdate,
  downloadAndInstall,
  errorMessage,
  type UpdateState,
} from "./model";

export interface CheckerView {
  state: UpdateState;
  /** The banner stays hidden for a dismissed version. */
  hidden: boolean;
}

export interface CheckerDeps {
  bridge: () => HostBridge | undefined;
  readDismissed: () => string | null;
  writeDismissed: (version: string) => void;
  notify: { success: (text: string) => void; error: (text: string) => void };
  log: (...args: unknown[]) => void;
}

export interface UpdateCheckerController {
  view(): CheckerView;
  subscribe(listener: () => void): () => void;
  /** Schedules the first check and the repeating one; returns the stop function. */
  start(): () => void;
  check(): Promise<void>;
  install(): Promise<void>;
  dismiss(): void;
}

/** The automatic checker behind the banner. */
export function createUpdateChecker(deps: CheckerDeps): UpdateCheckerController {
  let view: CheckerView = { state: { status: "idle" }, hidden: false };
  let rid: number | null = null;
  const listeners = new Set<() => void>();
  const set = (next: Partial<CheckerView>) => {
    view = { ...view, ...next };
    for (const l of listeners) l();
  };
  const busy = () => view.state.status === "downloading" || view.state.status === "installing";

  async function check() {
    // A running download or install is never replaced by a new check.
    if (busy()) return;
    const bridge = deps.bridge();
    set({ state: { status: "checking" } });
    try {
      if (!bridge) throw new Error("host bridge missing");
      const offer = await checkForUpdate(bridge);
      if (busy()) return;
      if (!offer) {
        rid = null;
        set({ state: { status: "up-to-date" } });
        return;
      }
      rid = offer.rid;
      set({
        state: { status: "available", version: offer.version, body: offer.body ?? null, date: offer.date ?? null },
        hidden: offer.version === deps.readDismissed(),
      });
    } catch (e) {
      deps.log("[updater] check failed:", e);
      if (!busy()) set({ state: { status: "error", message: errorMessage(e) } });
    }
  }

  async function install() {
    const bridge = deps.bridge();
    if (view.state.status !== "available" || rid === null || !bridge) return;
    let progress = { received: 0, total: 0 };
    set({ state: { status: "downloading", ...progress } });
    try {
      await downloadAndInstall(bridge, rid, (e) => {
        const next = applyUpdaterEvent(progress, e);
        if (next === "finished") {
          set({ state: { status: "installing" } });
          return;
        }
        progress = next;
        set({ state: { status: "downloading", ...progress } });
      });
      deps.notify.success("Update terinstall. App akan restart sebentar lagi.");
      await invokeHost(bridge, RESTART_COMMAND, {});
    } catch (e) {
      const message = errorMessage(e);
      deps.notify.error(`Gagal update: ${message}`);
      set({ state: { status: "error", message } });
    }
  }

  function dismiss() {
    if (view.state.status !== "available") return;
    deps.writeDismissed(view.state.version);
    set({ hidden: true });
  }

  function start() {
    const first = setTimeout(() => void check(), INITIAL_DELAY_MS);
    const every = setInterval(() => void check(), CHECK_INTERVAL_MS);
    return () => {
      clearTimeout(first);
      clearInterval(every);
    };
  }

  return {
    view: () => view,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    start,
    check,
    install,
    dismiss,
  };
}
