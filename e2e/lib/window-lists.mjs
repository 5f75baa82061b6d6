// A list table in the program's window, read and moved in the page through the WebDriver session.
// Each function given to executeScript is serialised, so it is self-contained. A list is named
// by the selector of its rows; its table is the one those rows are in.
import { readFileSync } from "node:fs";
import { expect } from "@playwright/test";
import { By } from "selenium-webdriver";
import { Origin } from "selenium-webdriver/lib/input.js";
import { waitInPage } from "./window.mjs";

const seedSource = readFileSync(new URL("../../bench/lists-page/seed-sql.js", import.meta.url), "utf8");
export const FOCUSABLE = "button, a[href], input, select, textarea";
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
export const listNamed = Object.fromEntries(LISTS.map((list) => [list.name, list]));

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

/**
 * A year's rows over the demo data, through the host: stock lots and deliveries by the list
 * benchmark's seed, samples (three a day), and a kitchen's catalogue of ingredients.
 */
export async function seedYear(driver, { lots = 3000, deliveries = 3000, samplesPerDay = 3 } = {}) {
  const now = Math.floor(Date.now() / 1000);
  await driver.executeScript(
    `${seedSource}
     return window.benchSeedLists((query, values) =>
       window.__SORVEL_HOST__.invoke("plugin:sql|execute", { db: "sqlite:sorvel.db", query, values }), arguments[0]);`,
    { lots, deliveries, now },
  );
  await sql(
    driver,
    "execute",
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1), " +
      "b AS (SELECT id, recipe_id, row_number() OVER (ORDER BY id) - 1 AS k FROM production_batches) " +
      "INSERT INTO sample_banks (id, sample_number, batch_id, recipe_id, stored_at, expires_at, storage_location, " +
      "storage_temperature, weight_grams, container_type, status, created_at) " +
      "SELECT printf('SMP-YEAR-%04d', i), printf('SB-Y-%04d', i), b.id, b.recipe_id, $2 - i * 28800, " +
      "$2 - i * 28800 + 259200, printf('Kulkas %d', i % 3 + 1), 3.5, 150, 'Wadah kaca', " +
      "CASE WHEN i < 9 THEN 'STORED' ELSE 'DISPOSED' END, $2 - i * 28800 " +
      "FROM n JOIN b ON b.k = i % (SELECT count(*) FROM b)",
    [365 * samplesPerDay, now],
  );
  // The demo's ingredients again under other names, to a catalogue of about two hundred.
  const demo = await sql(driver, "select", "SELECT * FROM ingredients ORDER BY id");
  const columns = Object.keys(demo[0]);
  for (let copy = 1; copy <= 16; copy++) {
    const rows = demo.map((row) => ({ ...row, id: `${row.id}-Y${copy}`, name: `${row.name} ${copy}` }));
    const marks = rows.map((_, r) => `(${columns.map((_, c) => `$${r * columns.length + c + 1}`).join(", ")})`);
    await sql(
      driver,
      "execute",
      `INSERT INTO ingredients (${columns.join(", ")}) VALUES ${marks.join(", ")}`,
      rows.flatMap((row) => columns.map((c) => row[c])),
    );
  }
}

/**
 * Moves the list to `where`: "top" shows the table's head and first rows at the top of the view,
 * "end" its last row and its box's bottom edge (where its sideways bar is) at the bottom. The box
 * that scrolls the rows goes to its start or its end first (a list draws only the rows near the
 * view), then every box around the list's own frame (the table with its sideways scroller), the
 * innermost first, shows the one inside it. A list measures rows as it draws them and the router
 * puts a screen's scroll back once it is drawn, so each step goes on until five frames leave
 * everything put.
 */
export function placeList(driver, rows, where) {
  return driver.executeScript(
    (rowSelector, place) => {
      const frame = () => new Promise((r) => requestAnimationFrame(r));
      const tableNow = () => document.querySelector(rowSelector)?.closest("table");
      const scrollers = (table) => {
        const found = [];
        for (let el = table.parentElement; el; el = el.parentElement) {
          const { overflowY } = getComputedStyle(el);
          if ((overflowY === "auto" || overflowY === "scroll") && el.scrollHeight > el.clientHeight + 1) found.push(el);
        }
        return found;
      };
      const sideways = (el) => {
        const { overflowX } = getComputedStyle(el);
        return (overflowX === "auto" || overflowX === "scroll") && el.scrollWidth > el.clientWidth + 1;
      };
      // The table with what scrolls it sideways: the nearest box holding both.
      const frameOf = (table) => {
        for (let el = table; el && el.tagName !== "MAIN"; el = el.parentElement) {
          if (sideways(el) || [...el.querySelectorAll("*")].some(sideways)) return el;
        }
        return table;
      };
      // Runs `step` (true when it moved something) each frame until five frames move nothing.
      const settle = async (step) => {
        for (let still = 0, frames = 0; still < 5 && frames < 3000; frames++) {
          still = step() ? 0 : still + 1;
          await frame();
        }
      };
      const moveTo = (box, y) => {
        const before = box.scrollTop;
        box.scrollTop = y;
        return box.scrollTop !== before;
      };
      return (async () => {
        await settle(() => {
          const table = tableNow();
          const inner = table && scrollers(table)[0];
          return inner ? moveTo(inner, place === "top" ? 0 : inner.scrollHeight) : false;
        });
        let listFrame = null;
        await settle(() => {
          const table = tableNow();
          if (!table) return false;
          if (!listFrame?.isConnected || !listFrame.contains(table)) listFrame = frameOf(table);
          let moved = false;
          let shown = listFrame;
          for (const box of scrollers(table)) {
            // The list's own scroller went to its start or end above.
            if (box === listFrame || listFrame.contains(box)) continue;
            const r = box.getBoundingClientRect();
            const content = shown.getBoundingClientRect();
            const top = r.top + box.clientTop;
            const delta = place === "top" ? content.top - top : content.bottom - (top + box.clientHeight);
            if (Math.abs(delta) > 1 && moveTo(box, box.scrollTop + delta)) moved = true;
            shown = box;
          }
          return moved;
        });
        return tableNow() !== null;
      })();
    },
    rows,
    where,
  );
}

/** The table's left edge on the screen once it has stayed put for ten frames (a keyboard scroll glides). */
export function settledTableLeft(driver, rows) {
  return driver.executeScript(async (rowSelector) => {
    let last = null;
    for (let still = 0, frames = 0; still < 10 && frames < 600; frames++) {
      const left = document.querySelector(rowSelector)?.closest("table").getBoundingClientRect().left ?? null;
      still = left === last ? still + 1 : 0;
      last = left;
      await new Promise((r) => requestAnimationFrame(r));
    }
    return last;
  }, rows);
}

/**
 * Where the list's header and its sideways scroll bar lie on the screen, as far as they are in
 * view (clipped by every box around them and by the window), with the bar's scroll figures.
 * The bar is the scroll bar of the box that scrolls the table sideways: a box holding the table,
 * or one beside it.
 */
export function listGeometry(driver, rows) {
  return driver.executeScript((rowSelector) => {
    const table = document.querySelector(rowSelector)?.closest("table");
    if (!table) return null;
    const clip = (el, rect) => {
      let { left, top, right, bottom } = rect;
      for (let a = el.parentElement; a && a !== document.documentElement; a = a.parentElement) {
        const s = getComputedStyle(a);
        const r = a.getBoundingClientRect();
        if (s.overflowX !== "visible") {
          left = Math.max(left, r.left + a.clientLeft);
          right = Math.min(right, r.left + a.clientLeft + a.clientWidth);
        }
        if (s.overflowY !== "visible") {
          top = Math.max(top, r.top + a.clientTop);
          bottom = Math.min(bottom, r.top + a.clientTop + a.clientHeight);
        }
      }
      left = Math.ceil(Math.max(left, 0));
      top = Math.ceil(Math.max(top, 0));
      right = Math.floor(Math.min(right, innerWidth));
      bottom = Math.floor(Math.min(bottom, innerHeight));
      return right > left && bottom > top ? { x: left, y: top, width: right - left, height: bottom - top } : null;
    };
    const barHeight = (el) =>
      el.offsetHeight - el.clientHeight - el.clientTop - parseFloat(getComputedStyle(el).borderBottomWidth);
    const sideways = [...document.querySelectorAll("main *")].filter((el) => {
      const { overflowX } = getComputedStyle(el);
      return (
        (overflowX === "auto" || overflowX === "scroll") &&
        el.scrollWidth > el.clientWidth + 1 &&
        (el.contains(table) || el.parentElement.contains(table))
      );
    });
    // The innermost: the smallest box.
    const scroller = sideways.sort((a, b) => a.clientWidth * a.clientHeight - b.clientWidth * b.clientHeight)[0];
    // The header's cells, not its row group: a sticky header may be its cells, held each on its own.
    const cells = [...(table.tHead?.querySelectorAll("th, td") ?? [])];
    const rects = cells.map((c) => c.getBoundingClientRect());
    const head = cells[0] && {
      el: cells[0].parentElement,
      rect: {
        left: Math.min(...rects.map((r) => r.left)),
        top: Math.min(...rects.map((r) => r.top)),
        right: Math.max(...rects.map((r) => r.right)),
        bottom: Math.max(...rects.map((r) => r.bottom)),
      },
    };
    let bar = null;
    if (scroller) {
      const r = scroller.getBoundingClientRect();
      const band = {
        left: r.left + scroller.clientLeft,
        top: r.top + scroller.clientTop + scroller.clientHeight,
        right: r.left + scroller.clientLeft + scroller.clientWidth,
        bottom: r.top + scroller.clientTop + scroller.clientHeight + barHeight(scroller),
      };
      bar = {
        height: barHeight(scroller),
        band: clip(scroller, band),
        clientWidth: scroller.clientWidth,
        scrollWidth: scroller.scrollWidth,
        scrollLeft: scroller.scrollLeft,
      };
    }
    return {
      header: head && clip(head.el, head.rect),
      bar,
      tableLeft: table.getBoundingClientRect().left,
      tableWidth: table.offsetWidth,
    };
  }, rows);
}

/** The list's last row's last control (a WebElement), or null before the rows are drawn. */
export function lastAction(driver, rows) {
  return driver.executeScript(
    (rowSelector, focusable) => {
      const last = [...document.querySelectorAll(rowSelector)].at(-1);
      return last ? ([...last.querySelectorAll(focusable)].at(-1) ?? null) : null;
    },
    rows,
    FOCUSABLE,
  );
}

/**
 * The centre of `element` when it is the element there (itself or a piece of it, as
 * document.elementFromPoint finds it) and inside the window; else null.
 */
export function centreIfOnTop(driver, element) {
  return driver.executeScript((el) => {
    const r = el.getBoundingClientRect();
    const x = r.left + r.width / 2;
    const y = r.top + r.height / 2;
    if (r.width === 0 || x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) return null;
    const hit = document.elementFromPoint(x, y);
    return hit && el.contains(hit) ? { x: Math.round(x), y: Math.round(y) } : null;
  }, element);
}

/**
 * The centre of a cell of a row in view that holds no control and is itself under that point:
 * a place to click that only puts the page's attention on the table.
 */
export function plainCellCentre(driver, rows) {
  return driver.executeScript(
    (rowSelector, focusable) => {
      for (const row of document.querySelectorAll(rowSelector)) {
        for (const cell of row.cells) {
          if (cell.querySelector(focusable) || cell.closest("a, button, label")) continue;
          const r = cell.getBoundingClientRect();
          const x = r.left + r.width / 2;
          const y = r.top + r.height / 2;
          if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) continue;
          const hit = document.elementFromPoint(x, y);
          if (hit && cell.contains(hit) && !hit.closest(focusable)) return { x: Math.round(x), y: Math.round(y) };
        }
      }
      return null;
    },
    rows,
    FOCUSABLE,
  );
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
  await driver.executeScript(async () => {
    for (let i = 0; i < 5; i++) await new Promise((r) => requestAnimationFrame(r));
  });
}
