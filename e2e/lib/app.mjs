// The opening and closing the screen tests share, and the locators most of them use.
import { expect } from "@playwright/test";
import { fixClock, FIXED_NOW, launchBrowser } from "./browser.mjs";
import { startHarnessServer } from "./harness.mjs";
import { startServer } from "./server.mjs";

/** The side menu's links: attached once the program has started and drawn its frame. */
export const MENU_LINKS = "nav[aria-label='Menu'] a";

/** Waits until the program in `page` has started (its menu is drawn). */
export async function waitForMenu(page) {
  await expect(page.locator(MENU_LINKS).first()).toBeAttached();
}

/**
 * A test server with a fresh data folder (the harness page's with `harness`) and a browser whose
 * clock stands at `at` (`at: null` leaves the clock running). `seed: false` starts the program
 * without its demo data; `browser` holds launchBrowser's options. If a step fails, what was
 * already started is stopped again.
 * @returns {Promise<{server: Awaited<ReturnType<typeof startServer>>,
 *   browser: Awaited<ReturnType<typeof launchBrowser>>}>}
 */
export async function startApp({ harness = false, at = FIXED_NOW, seed = true, browser: launch = {} } = {}) {
  const server = harness ? await startHarnessServer() : await startServer();
  let browser;
  try {
    browser = await launchBrowser(launch);
    if (at !== null) await fixClock(browser.context, at);
    if (!seed) {
      await browser.context.addInitScript(() => localStorage.setItem("sorvel.bootstrap.seedSkip", "true"));
    }
    return { server, browser };
  } catch (err) {
    await closeApp({ server, browser });
    throw err;
  }
}

/**
 * startApp, then a page opened on the program, waiting for its menu. `prepare(page, app)` runs
 * before the page is opened (routes, init scripts, cookies, listeners).
 */
export async function openApp({ prepare, ...options } = {}) {
  const app = await startApp(options);
  try {
    const page = await app.browser.context.newPage();
    await prepare?.(page, app);
    await page.goto(app.server.url);
    await waitForMenu(page);
    return { ...app, page };
  } catch (err) {
    await closeApp(app);
    throw err;
  }
}

/** Closes the browser and stops the server (either may be missing when the opening failed). */
export async function closeApp({ server, browser } = {}) {
  await browser?.close();
  await server?.stop();
}

/** The open dialog named `name` exactly. */
export const dialog = (page, name) => page.getByRole("dialog", { name, exact: true });

/** The figure card labelled `label`. */
export const kpi = (page, label) =>
  page.locator(".ui-kpi", { has: page.locator(".ui-kpi__label", { hasText: label }) });

/** The figure card's value, without its spaces ("321.0jtRp"). */
export const kpiValue = async (page, label) =>
  (await kpi(page, label).locator(".ui-kpi__value").innerText()).replace(/\s+/g, "");

/** The head bar of the list card titled `title` (a string or a pattern): its title, tools and count. */
export const listBar = (page, title) =>
  page.locator(".ui-list-card__bar").filter({ has: page.getByRole("heading", { name: title }) });
