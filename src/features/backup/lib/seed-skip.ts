import { STORAGE_KEYS } from "@/shared/constants";

export const SEED_SKIP_KEY = STORAGE_KEYS.seedSkip;

function storage(): Storage | undefined {
  try {
    return globalThis.localStorage ?? undefined;
  } catch {
    return undefined;
  }
}

/** Storage that cannot be read counts as not chosen. */
export function isSeedSkipped(): boolean {
  try {
    return storage()?.getItem(SEED_SKIP_KEY) === "true";
  } catch {
    return false;
  }
}

export function setSeedSkipped(skip: boolean): void {
  const store = storage();
  if (!store) return;
  if (skip) store.setItem(SEED_SKIP_KEY, "true");
  else store.removeItem(SEED_SKIP_KEY);
}
