// The list tables in the program's own window (WebKitGTK, driven through WebKitWebDriver) at
// 1024 × 768 on a year's rows: what the X display shows (not the engine's own snapshot, which
// draws the page afresh) holds the header and the sideways bar at the top and at the end of each
// list; the last row's last action, brought into view by scrollIntoView, is the element under its
// own centre and acts when clicked there; arrow keys move the table sideways; and a list opened
// from the sidebar after another was scrolled starts at the top. Light and dark screenshots of
// every list, top and end, go to e2e/out/window/.
import path from "node:path";
import { By, Key } from "selenium-webdriver";
import { expect, test } from "../lib/window-fixtures.mjs";
import {
  centreIfOnTop,
  clickAt,
  lastAction,
  listGeometry,
  openDialogName,
  placeList,
  plainCellCentre,
  press,
  pressOneByOne,
  seedYear,
  setTheme,
  settledTableLeft,
} from "../lib/window-lists.mjs";
import { captureScreen, colourCount, crop, differingShare, savePng, thumbRun, windowOutDir } from "../lib/window.mjs";

/**
 * Each list: how it is opened (its sidebar item, or an address), its rows, and what its last
 * row's last action does when clicked.
 */
const LISTS = [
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
const byName = Object.fromEntries(LISTS.map((list) => [list.name, list]));

const ORIGIN = "sorvel://localhost";

/** Clicks the sidebar item `id` once the program has drawn it. */
async function clickMenu(driver, id) {
  const css = `nav[aria-label='Menu'] a[data-nav-id='${id}']`;
  await expect.poll(() => driver.executeScript((sel) => document.querySelector(sel) !== null, css)).toBe(true);
  await driver.findElement(By.css(css)).click();
}

/** Loads the program afresh and opens the list as a user does: its sidebar item, or its address. */
async function open(driver, list) {
  await driver.get(`${ORIGIN}${list.address ?? "/"}`);
  if (list.nav) await clickMenu(driver, list.nav);
  await expect
    .poll(() => driver.executeScript((rows) => document.querySelectorAll(rows).length, list.rows))
    .toBeGreaterThan(0);
}

/**
 * What the X display shows of the list's header and sideways bar where the page places them:
 * `{ problems, bands, screen }`. At the top the header band holds more than a blank and the bar
 * holds its thumb, as long as the view's share of the table and at its start; with `reference`
 * (the top's bands) both bands must also be those of the top.
 */
async function painting({ driver, display }, list, reference) {
  const g = await listGeometry(driver, list.rows);
  if (!g) return { problems: ["the list's table is not drawn"] };
  const problems = [];
  if (!g.header) problems.push("the header is not in view");
  if (!g.bar) problems.push("the table has no sideways scroll bar that takes room");
  else if (g.bar.band?.height !== g.bar.height) problems.push("the sideways bar is not wholly in view");
  else if (g.bar.scrollLeft !== 0) problems.push(`the table is scrolled sideways by ${g.bar.scrollLeft} px`);
  const screen = await captureScreen(display);
  if (problems.length > 0) return { problems, screen };
  const header = crop(screen, g.header);
  const bar = crop(screen, g.bar.band);
  const thumb = thumbRun(bar);
  const expected = Math.round((bar.width * g.bar.clientWidth) / g.bar.scrollWidth);
  if (colourCount(header) <= 8) problems.push(`the header band (${JSON.stringify(g.header)}) is blank`);
  if (thumb.length < expected * 0.6 || thumb.length > expected * 1.4 + 4 || thumb.start > 8) {
    problems.push(
      `the bar (${JSON.stringify(g.bar.band)}) shows no thumb of about ${expected} px at its start ` +
        `(longest run ${thumb.length} px at ${thumb.start})`,
    );
  }
  if (reference) {
    const headerShare = differingShare(header, reference.header);
    if (headerShare > 0.01) {
      problems.push(`the header band differs from the top's in ${Math.round(headerShare * 100)}% of its pixels`);
    }
    const barShare = differingShare(bar, reference.bar);
    if (barShare > 0.01)
      problems.push(`the bar band differs from the top's in ${Math.round(barShare * 100)}% of its pixels`);
  }
  return { problems, bands: { header, bar }, screen };
}

/** Saves `<list>-<where>-light.png` (the screen that was checked) and `-dark.png` (taken now). */
async function saveShots({ driver, display }, list, where, screen) {
  await savePng(screen ?? (await captureScreen(display)), path.join(windowOutDir, `${list.name}-${where}-light.png`));
  await setTheme(driver, "dark");
  await savePng(await captureScreen(display), path.join(windowOutDir, `${list.name}-${where}-dark.png`));
  await setTheme(driver, "light");
}

/** Waits for what the list's last action does: its dialog opens (and is closed), or a screen opens, or its row goes. */
async function checkActed(driver, list, rowsBefore) {
  const { dialog, goesTo, removesRow } = list.acts;
  if (dialog) {
    await expect.poll(() => openDialogName(driver)).toBe(dialog);
    await press(driver, Key.ESCAPE);
    await expect.poll(() => openDialogName(driver)).toBeNull();
  }
  if (goesTo) await expect.poll(() => driver.executeScript(() => location.pathname)).toMatch(goesTo);
  if (removesRow) {
    await expect
      .poll(() => driver.executeScript((rows) => document.querySelectorAll(rows).length, list.rows))
      .toBe(rowsBefore - 1);
  }
}

/**
 * How far the boxes that scroll vertically around the list's table are scrolled: the most of
 * any of them over 30 frames (a screen's scroll put back late shows), or null before its rows
 * are drawn.
 */
function scrolledAround(driver, rows) {
  return driver.executeScript(async (rowSelector) => {
    let most = null;
    for (let frame = 0; frame < 30; frame++) {
      const table = document.querySelector(rowSelector)?.closest("table");
      if (!table) return null;
      for (let el = table.parentElement; el; el = el.parentElement) {
        const { overflowY } = getComputedStyle(el);
        if (overflowY === "auto" || overflowY === "scroll" || el === document.scrollingElement) {
          most = Math.max(most ?? 0, el.scrollTop);
        }
      }
      await new Promise((r) => requestAnimationFrame(r));
    }
    return most;
  }, rows);
}

/** The test that the list's header and sideways bar are painted at the top and at the end. */
function paintedTest(list) {
  test(`${list.name}: the header and the sideways bar are painted at the top and at the end`, async ({ win }) => {
    await open(win.driver, list);
    // Both places are checked and shot even when the first shows a fault.
    let reference;
    for (const where of ["top", "end"]) {
      await placeList(win.driver, list.rows, where);
      let seen;
      await expect.soft
        .poll(async () => (seen = await painting(win, list, reference)).problems, { message: `at the ${where}` })
        .toEqual([]);
      await saveShots(win, list, where, seen.screen);
      reference ??= seen.bands;
    }
  });
}

test.describe("lists in the window at 1024 × 768 with a year's rows", () => {
  test.use({ windowOptions: { setup: ({ driver }) => seedYear(driver) } });

  for (const list of LISTS) {
    paintedTest(list);

    test(`${list.name}: the last row's last action, brought into view by scrollIntoView, is under its own centre and acts`, async ({
      driver,
    }) => {
      await open(driver, list);
      await placeList(driver, list.rows, "end");
      const rowsBefore = await driver.executeScript((rows) => document.querySelectorAll(rows).length, list.rows);
      let action;
      await expect.poll(async () => (action = await lastAction(driver, list.rows))).not.toBeNull();
      await driver.executeScript((el) => el.scrollIntoView({ block: "nearest", inline: "nearest" }), action);
      let centre;
      await expect.poll(async () => (centre = await centreIfOnTop(driver, action))).not.toBeNull();
      await clickAt(driver, centre);
      await checkActed(driver, list, rowsBefore);
    });

    test(`${list.name}: arrow keys move the table sideways`, async ({ driver }) => {
      await open(driver, list);
      await placeList(driver, list.rows, "top");
      const start = await listGeometry(driver, list.rows);
      expect(start.tableWidth, "the table is wider than its view").toBeGreaterThan(start.bar?.clientWidth ?? 1024);
      let cell;
      await expect.poll(async () => (cell = await plainCellCentre(driver, list.rows))).not.toBeNull();
      await clickAt(driver, cell);
      await pressOneByOne(driver, list.rows, Key.ARROW_RIGHT, 2);
      await expect.poll(() => settledTableLeft(driver, list.rows)).toBeLessThan(start.tableLeft - 20);
      await pressOneByOne(driver, list.rows, Key.ARROW_LEFT, 2);
      await expect.poll(() => settledTableLeft(driver, list.rows)).toBe(start.tableLeft);
    });
  }

  for (const [from, to] of [
    ["stock", "distribution"],
    ["distribution", "stock"],
  ]) {
    test(`${to} opened from the sidebar after ${from} was scrolled to its end starts at the top`, async ({
      driver,
    }) => {
      await open(driver, byName[from]);
      await placeList(driver, byName[from].rows, "end");
      expect(await scrolledAround(driver, byName[from].rows), `${from} scrolled`).toBeGreaterThan(0);
      await clickMenu(driver, byName[to].nav);
      await expect.poll(() => scrolledAround(driver, byName[to].rows)).toBe(0);
    });
  }
});

// A list shorter than the view: its box ends on the screen, and its bar with it.
test.describe("a short list in the window at 1024 × 768: the demo's samples", () => {
  paintedTest({ ...byName["sample-bank"], name: "sample-bank-demo" });
});
