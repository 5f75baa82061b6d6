import { invokeHost, toError, type HostBridge } from "@/shared/db";
import { roundHalfUp, toFixedHalfUp } from "@/shared/lib/round";

export const INITIAL_DELAY_MS = 5000;
export const CHECK_INTERVAL_MS = 21_600_000;

export const CHECK_COMMAND = "plugin:updater|check";
export const INSTALL_COMMAND = "plugin:updater|download_and_install";
export const RESTART_COMMAND = "plugin:process|restart";

/** The host's reply to a check when a newer release exists. */
export interface UpdateOffer {
  rid: number;
  currentVersion?: string;
  version: string;
  date?: string | null;
  body?: string | null;
}

export type UpdateState =
  | { status: "idle" }
  | { status: "checking" }
  | { status: "available"; version: string; body: string | null; date: string | null }
  | { status: "downloading"; received: number; total: number }
  | { status: "installing" }
  | { status: "error"; message: string }
  | { status: "up-to-date" };

/** Asks the host for a newer release; null when there is none. */
export async function checkForUpdate(bridge: HostBridge): Promise<UpdateOffer | null> {
  const reply = await invokeHost<UpdateOffer | null>(bridge, CHECK_COMMAND, {});
  return reply ?? null;
}

export interface UpdaterEvent {
  event: string;
  data?: { contentLength?: number | null; chunkLength?: number | null } | null;
}

export interface Progress {
  received: number;
  total: number;
}

const num = (v: unknown) => (typeof v === "number" && Number.isFinite(v) ? v : 0);

/** Folds one progress event into the counts; "finished" once the download is complete. */
export function applyUpdaterEvent(p: Progress, e: UpdaterEvent): Progress | "finished" {
  switch (e.event) {
    case "Started":
      return { received: 0, total: num(e.data?.contentLength) };
    case "Progress":
      return { received: p.received + num(e.data?.chunkLength), total: p.total };
    case "Finished":
      return "finished";
    default:
      return p;
  }
}

const MB = 1024 * 1024;

/** Received share in whole per cent, at most 100; 0 without a total. */
export function progressPercent({ received, total }: Progress): number {
  if (!total) return 0;
  return Math.min(100, (received / total) * 100);
}

/** "3.3 / 6.7 MB · 50%", or "Memulai download…" before the size is known. */
export function progressText(p: Progress): string {
  if (!p.total) return "Memulai download…";
  return `${toFixedHalfUp(p.received / MB, 1)} / ${toFixedHalfUp(p.total / MB, 1)} MB · ${roundHalfUp(progressPercent(p))}%`;
}

/**
 * Downloads and installs the offered release, streaming progress through the bridge's channel.
 * On Windows the host ends the program before this returns.
 */
export async function downloadAndInstall(
  bridge: HostBridge,
  rid: number,
  onEvent: (e: UpdaterEvent) => void,
): Promise<void> {
  if (!bridge.Channel) throw new Error("Host tidak mendukung channel update");
  const channel = new bridge.Channel<UpdaterEvent>(onEvent);
  await invokeHost(bridge, INSTALL_COMMAND, { rid, onEvent: channel });
}

export const errorMessage = (e: unknown) => toError(e).message;
