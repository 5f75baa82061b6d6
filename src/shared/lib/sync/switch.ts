import { STORAGE_KEYS } from "@/shared/constants/storage-keys";

type SwitchStorage = Pick<Storage, "getItem" | "setItem">;

export interface SyncSwitch {
  isSyncEnabled: () => boolean;
  setSyncEnabled: (on: boolean) => void;
}

function defaultStorage(): SwitchStorage | undefined {
  try {
    return globalThis.localStorage ?? undefined;
  } catch {
    return undefined;
  }
}

/**
 * The automatic-sending switch: read once, then kept in memory. Only a stored "0" means off,
 * and storage that cannot be read or written never stops the program.
 */
export function createSyncSwitch(storage: SwitchStorage | undefined = defaultStorage()): SyncSwitch {
  let enabled = true;
  try {
    enabled = storage?.getItem(STORAGE_KEYS.syncEnabled) !== "0";
  } catch {
    enabled = true;
  }
  return {
    isSyncEnabled: () => enabled,
    setSyncEnabled: (on) => {
      enabled = on;
      try {
        storage?.setItem(STORAGE_KEYS.syncEnabled, on ? "1" : "0");
      } catch {
        // The choice still holds for this session.
      }
    },
  };
}

export const syncSwitch = createSyncSwitch();
export const { isSyncEnabled, setSyncEnabled } = syncSwitch;
