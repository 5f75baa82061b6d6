// The long lists in the program's window: which they are and how each is opened, their year's
// rows written through the page's bridge, and the keys, clicks and theme a test gives them. Where
// their tables lie is read by window-geometry.mjs; the rows are seed-year.mjs's.
import { expect } from "@playwright/test";
import { By } from "selenium-webdriver";
import { Origin } from "selenium-webdriver/lib/input.js";
import * as year from "./seed-year.mjs";
import { settledTableLeft } from "./window-geometry.mjs";
import { frames, inPage } from "./window-page.mjs";
import { waitInPage } from "./window.mjs";

// The readers that tests take with the lists.
export { rowsShown, tableView } from "./window-geometry.mjs";

/** The program's own origin, the page's address in the window. */
export const ORIGIN = "sorvel://localhost";

/**
 * Each list: how it is opened (its sidebar item, or an address), its rows, and what its last
 * row's last action does when clicked.
 */
export const LISTS = [
  { name: "stock", nav: "inventory", rows: "main tr[data-lot-id]", acts: { goesTo: /^\/inventory\/STK-/ } },
  {
    name: "distribution",
    nav: "distribution",
    rows: "main tr[data-distribution-id]",
    acts: { dialog: "Hapus Distribusi" },
  },
  { name: "sample-bank", nav: "sample", rows: "main tr[data-sample-id]", acts: { dialog: "Hapus Sampel" } },
  { name: "ingredients", nav: "ingredients", rows: "main tr[data-id]", acts: { dialog: "Hapus bahan ini?" } },
  {
    name: "recipe-editor",
    address: "/operations/recipes/R-001",
    rows: "main table[aria-label='Bahan resep'] tbody tr:has(button)",
    acts: { removesRow: true },
  },
];
/**
 * The books: the cash book and the audit log, on the rows of `seedBooks`. Apart from LISTS, as
 * an audit row has no action to reach.
 */
export const BOOK_LISTS = [
  { name: "cash-book", nav: "finance", rows: "main tr[data-txn-id]" },
  { name: "audit", nav: "audit", rows: "main tr[data-audit-id]" },
];
export const listNamed = Object.fromEntries([...LISTS, ...BOOK_LISTS].map((list) => [list.name, list]));

/** Clicks the sidebar item `id` once the program has drawn it. */
export async function clickMenu(driver, id) {
  const css = `nav[aria-label='Menu'] a[data-nav-id='${id}']`;
  await expect.poll(() => driver.executeScript((sel) => document.querySelector(sel) !== null, css)).toBe(true);
  await driver.findElement(By.css(css)).click();
}

/** Loads the program afresh and opens the list as a user does: its sidebar item, or its address. */
export async function openList(driver, list) {
  await driver.get(`${ORIGIN}${list.address ?? "/"}`);
  if (list.nav) await clickMenu(driver, list.nav);
  await expect
    .poll(() => driver.executeScript((rows) => document.querySelectorAll(rows).length, list.rows))
    .toBeGreaterThan(0);
}

/** One SQL statement through the page's bridge (the host's SQL command); a select returns its rows. */
export function sql(driver, command, query, values = []) {
  return driver.executeScript(
    (cmd, q, v) => window.__SORVEL_HOST__.invoke(`plugin:sql|${cmd}`, { db: "sqlite:sorvel.db", query: q, values: v }),
    command,
    query,
    values,
  );
}

/** The host's SQL through the page's bridge, as the year's seeds take it. */
const hostDb = (driver) => ({
  execute: (query, values) => sql(driver, "execute", query, values),
  select: (query, values) => sql(driver, "select", query, values),
});
const nowSeconds = () => Math.floor(Date.now() / 1000);

/** A year's rows over the demo data (seed-year.mjs's seedYear), through the host. */
export function seedYear(driver, options = {}) {
  return year.seedYear(hostDb(driver), { now: nowSeconds(), ...options });
}

/** A year of the books (seed-year.mjs's seedBooks), through the host. */
export function seedBooks(driver, options = {}) {
  return year.seedBooks(hostDb(driver), { now: nowSeconds(), ...options });
}

/** Clicks at a point of the window as the mouse does (press and release there). */
export async function clickAt(driver, { x, y }) {
  await driver.actions({ async: true }).move({ x, y, origin: Origin.VIEWPORT }).press().release().perform();
}

/** Presses and releases `key` (selenium-webdriver's Key). */
export async function press(driver, key) {
  await driver.actions({ async: true }).keyDown(key).keyUp(key).perform();
}

/**
 * Presses `key` `times` times, each once the table has stopped moving from the one before: the
 * engine glides a keyboard scroll, and a press sent during the glide (a driver sends them in
 * the same instant) is partly lost, as no hand presses.
 */
export async function pressOneByOne(driver, rows, key, times) {
  for (let i = 0; i < times; i++) {
    await press(driver, key);
    await settledTableLeft(driver, rows);
  }
}

/** The name of the open dialog (its label or the text of what labels it), or null. */
export function openDialogName(driver) {
  return driver.executeScript(() => {
    const dialog = document.querySelector("[role='dialog'], [role='alertdialog'], dialog[open]");
    if (!dialog) return null;
    const by = dialog.getAttribute("aria-labelledby");
    const label = by
      ? by
          .split(/\s+/)
          .map((id) => document.getElementById(id)?.textContent ?? "")
          .join(" ")
      : (dialog.getAttribute("aria-label") ?? "");
    return label.trim();
  });
}

/**
 * Sets the page's theme and waits until its colours have finished fading (a screenshot caught
 * halfway would show neither theme) and a few frames more, so the window has painted them.
 */
export async function setTheme(driver, theme) {
  await driver.executeScript((t) => {
    if (t === "dark") document.documentElement.setAttribute("data-theme", "dark");
    else document.documentElement.removeAttribute("data-theme");
  }, theme);
  await waitInPage(driver, () =>
    document.getAnimations().every((a) => a.playState !== "running" || a.effect?.getTiming().iterations === Infinity),
  );
  await inPage(driver, () => frames(5));
}
