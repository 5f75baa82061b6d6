// The test-only page of e2e/harness: opening one of its views and reading the database
// through the page's own bridge.
import { expect } from "@playwright/test";
import { toastLog } from "./browser.mjs";
import { harnessDist, startServer } from "./server.mjs";

export const DATABASE = "sqlite:sorvel.db";

/** A test server that serves the harness page instead of the product interface. */
export function startHarnessServer(options = {}) {
  return startServer({ ...options, dist: harnessDist });
}

/** The harness address for `view`, with extra query parameters. */
export function viewUrl(server, view, extra = {}) {
  const url = new URL(server.url);
  url.searchParams.set("view", view);
  for (const [k, v] of Object.entries(extra)) url.searchParams.set(k, String(v));
  return url.href;
}

/** Opens a view and waits until its database start-up is done. */
export async function openView(page, server, view, extra = {}) {
  await page.goto(viewUrl(server, view, extra));
  await waitReady(page);
}

export async function waitReady(page) {
  await expect(page.locator("main.harness[data-ready='1']")).toBeAttached();
}

/** plugin:sql|select through the page's bridge. */
export function sqlSelect(page, query, values = []) {
  return page.evaluate(
    ([db, query, values]) => window.__SORVEL_HOST__.invoke("plugin:sql|select", { db, query, values }),
    [DATABASE, query, values],
  );
}

/** plugin:sql|execute through the page's bridge. */
export function sqlExecute(page, query, values = []) {
  return page.evaluate(
    ([db, query, values]) => window.__SORVEL_HOST__.invoke("plugin:sql|execute", { db, query, values }),
    [DATABASE, query, values],
  );
}

export async function countRows(page, table) {
  const [row] = await sqlSelect(page, `SELECT count(*) AS n FROM ${table}`);
  return row.n;
}

/** The messages of the toasts on screen, oldest first. */
export const toasts = (page) => page.locator(".ui-toast .ui-toast__msg");

/**
 * Waits for a toast whose text contains `text` (case and all) or matches it when it is a RegExp, and
 * returns its full text. It looks in
 * the note of the toasts the page showed (see recordToasts), so a toast that came and went while the
 * machine was busy counts too, a reload after it included; each toast shown answers one wait.
 */
export async function waitForToast(page, text) {
  const log = toastLog(page);
  const matches = typeof text === "string" ? (shown) => shown.includes(text) : (shown) => text.test(shown);
  let found;
  await expect
    .poll(
      () => {
        const i = log.shown.findIndex((shown, k) => !log.used[k] && matches(shown));
        if (i >= 0) {
          log.used[i] = true;
          found = log.shown[i];
        }
        return found !== undefined;
      },
      { message: `a toast saying ${typeof text === "string" ? `"${text}"` : text}`, intervals: [100] },
    )
    .toBe(true);
  return found.trim();
}

/** Waits until no toast is shown, so a toast with the same words awaited next is a new one. */
export async function waitForToastsGone(page) {
  await expect(page.locator(".ui-toast")).toHaveCount(0);
  toastLog(page).used.fill(true);
}
