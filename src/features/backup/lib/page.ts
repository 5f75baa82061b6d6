/** Time for the success toast to be read before the whole interface reloads. */
export const RELOAD_DELAY_MS = 1200;

/** Reloading drops every cached query at once; an object so tests can replace it. */
export const page = {
  reload(): void {
    window.location.reload();
  },
  reloadSoon(delayMs: number = RELOAD_DELAY_MS): void {
    setTimeout(() => page.reload(), delayMs);
  },
};
