// Headless Chromium through playwright-core, with a fresh profile per launch.
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "@playwright/test";

export const chromiumPath = process.env.SORVEL_CHROMIUM ?? "/usr/bin/chromium";

/**
 * The one budget of every wait, action and assertion in the end-to-end tests, set on each browser
 * context and as the assertions' timeout: a two-core machine busy with other work meets it. Calls
 * name no timeout of their own.
 */
export const WAIT_MS = 60_000;
/** The one budget of a whole test (its file's opening of the program included). */
export const TEST_MS = 300_000;
/** Where screenshots, traces and the report go: e2e/out, or SORVEL_E2E_OUT (runs side by side). */
export const outDir =
  process.env.SORVEL_E2E_OUT ?? path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "out");

const chromiumArgs = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

/** Marks the first-run tour as seen in every page of the context, so it covers no screen. */
export async function skipOnboarding(context) {
  await context.addInitScript(() => {
    try {
      if (localStorage.getItem("sorvel-onboarding-completed") === null) {
        localStorage.setItem("sorvel-onboarding-completed", "2026-01-01T00:00:00.000Z");
      }
    } catch {
      // pages without storage (about:blank) have no tour either
    }
  });
}

/**
 * Notes each toast every page of the context shows (`toastLog(page)`): a toast leaves
 * after 4 s of the page's time, and a renderer starved by a busy machine can let it come and go
 * before a test's first look.
 */
export async function recordToasts(context) {
  // Noted on the test's side, so a toast shown just before the page reloads still counts.
  await context.exposeBinding("__sorvelToastShown", ({ page }, text) => {
    const log = toastLog(page);
    log.shown.push(text);
    log.used.push(false);
  });
  await context.addInitScript(() => {
    const noted = new WeakSet();
    new MutationObserver(() => {
      for (const el of document.querySelectorAll(".ui-toast .ui-toast__msg")) {
        if (noted.has(el)) continue;
        noted.add(el);
        window.__sorvelToastShown?.(el.textContent);
      }
    }).observe(document, { childList: true, subtree: true });
  });
}

const toastLogs = new WeakMap();

/** The toasts `page` has shown, oldest first, with which of them a wait has taken. */
export function toastLog(page) {
  let log = toastLogs.get(page);
  if (!log) {
    log = { shown: [], used: [] };
    toastLogs.set(page, log);
  }
  return log;
}

/**
 * Playwright refuses --user-data-dir among the arguments, so the fresh profile
 * folder goes through a persistent context instead. The first-run tour would cover every
 * screen of a fresh profile, so it counts as seen unless `onboarding` asks for it.
 * @returns {Promise<{context: import("playwright-core").BrowserContext, close: () => Promise<void>}>}
 */
export async function launchBrowser({
  viewport = { width: 1440, height: 900 },
  colorScheme = "light",
  timezoneId = "Asia/Jakarta",
  onboarding = false,
  scrollbars = false,
  args = [],
} = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), "sorvel-e2e-profile-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    // Headless Chromium hides scroll bars unless told otherwise; a test that drags one asks.
    ...(scrollbars ? { ignoreDefaultArgs: ["--hide-scrollbars"] } : {}),
    args: [...chromiumArgs, ...args],
    viewport,
    colorScheme,
    timezoneId,
    locale: "id-ID",
    acceptDownloads: true,
  });
  context.setDefaultTimeout(WAIT_MS);
  context.setDefaultNavigationTimeout(WAIT_MS);
  if (!onboarding) await skipOnboarding(context);
  await recordToasts(context);
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/** Saves a full-page screenshot as e2e/out/<name>.png and returns its path. */
export async function screenshot(page, name) {
  mkdirSync(outDir, { recursive: true });
  const file = path.join(outDir, `${name}.png`);
  await page.screenshot({ path: file, fullPage: true });
  return file;
}

/** The fixed clock of the screen tests: Friday 8 May 2026, 12:00 WIB. */
export const FIXED_NOW = "2026-05-08T12:00:00+07:00";

/**
 * Pins Date.now() and new Date() of every page of the context to `at` while timers
 * keep running in real time (the query cache, toasts and autosave still work).
 * Call before the first navigation so demo data is seeded relative to it.
 */
export async function fixClock(context, at = FIXED_NOW) {
  for (const page of context.pages()) await page.clock.setFixedTime(new Date(at));
  context.on("page", (page) => {
    page.clock.setFixedTime(new Date(at)).catch(() => {});
  });
}

/**
 * The three screenshots every screen is looked at in: 1440×900 light and dark, and 1024×768
 * light (e2e/out/<name>-1440-light.png, -1440-dark.png, -1024.png). Leaves the page light at
 * 1440×900.
 */
export async function screenshotSet(page, name) {
  await screenshot(page, `${name}-1440-light`);
  await page.emulateMedia({ colorScheme: "dark" });
  await page.evaluate(() => document.documentElement.setAttribute("data-theme", "dark"));
  // Colours fade between themes: let the finite transitions end so no piece is caught halfway.
  // A settle for the picture's sake, not a check: bounded on its own and never failing.
  await page
    .waitForFunction(
      () =>
        document
          .getAnimations()
          .every((a) => a.playState !== "running" || a.effect?.getTiming().iterations === Infinity),
      null,
      { timeout: 5000 },
    )
    .catch(() => {});
  await screenshot(page, `${name}-1440-dark`);
  await page.evaluate(() => document.documentElement.removeAttribute("data-theme"));
  await page.emulateMedia({ colorScheme: "light" });
  await page.setViewportSize({ width: 1024, height: 768 });
  await screenshot(page, `${name}-1024`);
  await page.setViewportSize({ width: 1440, height: 900 });
}

/**
 * Lists draw only the rows near the view: scroll down a screenful at a time as a user does, each
 * table's own box (where a list scrolls) and then the page's content area, until `selector` is
 * drawn (or the end is reached). Starts from the top.
 */
export async function scrollToRow(page, selector) {
  await page.locator("main").evaluate((main) => {
    main.scrollTo(0, 0);
    for (const box of main.querySelectorAll(".ui-table-box")) box.scrollTo(0, 0);
  });
  for (;;) {
    if ((await page.locator(selector).count()) > 0) return page.locator(selector);
    const moved = await page.locator("main").evaluate((main) => {
      for (const el of [...main.querySelectorAll(".ui-table-box"), main]) {
        const before = el.scrollTop;
        el.scrollBy(0, el.clientHeight * 0.8);
        if (el.scrollTop !== before) return true;
      }
      return false;
    });
    // Let the table draw the rows of the new position.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    if (!moved && (await page.locator(selector).count()) === 0) throw new Error(`${selector} not found in the list`);
  }
}

/**
 * Clicks a button that closes its own window (a print pop-up's "Tutup") and waits for the
 * close. The click may be cut short by the very close it causes; that is only an error when
 * the window stays open.
 */
export async function clickClosing(page, locator) {
  const closed = page.waitForEvent("close");
  await locator.click().catch((err) => {
    if (!page.isClosed()) throw err;
  });
  await closed;
}
