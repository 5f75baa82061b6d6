// The long lists in the program's own window (WebKitGTK, driven through WebKitWebDriver) at
// 1024 × 768 with a year's rows, opened from the sidebar as a user opens them: the list fills
// the window, so its table box's bottom edge and sideways bar are on screen at first sight; its
// header stays in view over the rows with the content area scrolled to its bottom; and End in
// the box reaches the last row in one press, Home the first, and so does its thumb dragged down.
import path from "node:path";
import { Key } from "selenium-webdriver";
import { Origin } from "selenium-webdriver/lib/input.js";
import { expect, test } from "../lib/window-fixtures.mjs";
import {
  boxOnScreenProblems,
  plainCellCentre,
  rectText,
  rowCountAtEnd,
  rowsShown,
  scrollAreaToBottom,
  tableView,
} from "../lib/window-geometry.mjs";
import { clickAt, listNamed, openList, press, seedBooks, seedYear, setTheme } from "../lib/window-lists.mjs";
import { captureScreen, savePng, SCREEN, windowOutDir } from "../lib/window.mjs";

/** Saves what the X display shows as `<name>-<where>-light.png` and `-dark.png`. */
async function saveShots({ driver, display }, name, where) {
  await savePng(await captureScreen(display), path.join(windowOutDir, `${name}-${where}-light.png`));
  await setTheme(driver, "dark");
  await savePng(await captureScreen(display), path.join(windowOutDir, `${name}-${where}-dark.png`));
  await setTheme(driver, "light");
}

/**
 * Each list with the fewest rows it has on the seeded year: a count read below that means the
 * count itself went wrong. The audit log opens on its newest 200.
 */
const FILL_LISTS = [
  { ...listNamed.stock, least: 3000 },
  { ...listNamed.distribution, least: 3000 },
  { ...listNamed["cash-book"], least: 1200 },
  { ...listNamed.audit, least: 200 },
];

/** Checks whose failure still lets the test go on to its screenshots and its next steps. */
const softExpect = expect.configure({ soft: true });

/** Rows a box leaves room for before the page itself has to scroll. */
const LEAST_ROWS_SHOWN = 4;
/** Frames a keyboard scroll must leave still: the engine glides it. */
const KEY_STILL = 10;

/** What is wrong at first sight: the box's bottom edge or bar off the view, or too few rows shown. */
function firstSightProblems(view) {
  const problems = boxOnScreenProblems(view);
  if (!view) return problems;
  const shown = rowsShown(view, true).length;
  if (shown < LEAST_ROWS_SHOWN) {
    problems.push(
      `only ${shown} rows show in the box (its view ${rectText(view.box.view)}, the content area's ` +
        `${rectText(view.area.seen)}), fewer than ${LEAST_ROWS_SHOWN}`,
    );
  }
  return problems;
}

/** What is wrong with the header while the content area is at its bottom: rows show, the header with them. */
function headerProblems(view) {
  if (!view) return ["the list's table box is not drawn"];
  const seen = view.area.seen;
  const where = `content area scrolled ${Math.round(view.area.scrollTop)} of ${Math.round(view.area.scrollMax)} px`;
  const problems = [];
  if (rowsShown(view, true).length === 0) {
    problems.push(`no row shows in the box (its view ${rectText(view.box.view)}, ${where})`);
  }
  if (!view.header) return [...problems, "the table has no header"];
  if (!seen || view.header.top < seen.top - 0.5 || view.header.bottom > seen.bottom + 0.5) {
    problems.push(
      `the header (${rectText(view.header)}) is not inside the content area's view (${rectText(seen)}; ${where})`,
    );
  } else if (view.headerHit !== true) {
    problems.push(`the header (${rectText(view.header)}) is covered at its centre (${where})`);
  }
  return problems;
}

/** The row group `index` shown wholly in the box's view under the header, or why not. */
function rowPlaceProblems(view, index, count) {
  const row = view.rows.find((r) => r.index === index);
  const drawn = view.rows.length ? `rows ${view.rows[0].index + 1}–${view.rows.at(-1).index + 1}` : "no rows";
  if (!row) return [`row ${index + 1} of ${count} is not drawn (${drawn} of ${count} are)`];
  const { view: inside } = view.box;
  if (row.top < inside.top - 0.5 || row.bottom > inside.bottom + 0.5) {
    return [
      `row ${index + 1} of ${count} (y ${Math.round(row.top)}–${Math.round(row.bottom)}) is not wholly inside ` +
        `the box's view under the header (y ${Math.round(inside.top)}–${Math.round(inside.bottom)})`,
    ];
  }
  return [];
}

/** What is wrong after End: the last row not wholly in view, or the box short of its end. */
function endProblems(view, count) {
  if (!view) return ["the list's table box is not drawn"];
  const problems = rowPlaceProblems(view, count - 1, count);
  const { scrollTop, scrollMax } = view.box;
  if (scrollTop < scrollMax - 1) {
    problems.push(`the box is scrolled ${Math.round(scrollTop)} px of its ${Math.round(scrollMax)}`);
  }
  return problems;
}

/** What is wrong after Home: the first row not wholly in view, or the box not at its start. */
function homeProblems(view, count) {
  if (!view) return ["the list's table box is not drawn"];
  const problems = rowPlaceProblems(view, 0, count);
  if (view.box.scrollTop !== 0) problems.push(`the box is still scrolled ${Math.round(view.box.scrollTop)} px`);
  return problems;
}

test.describe("long lists fill the window at 1024 × 768 with a year's rows", () => {
  test.use({
    windowOptions: {
      setup: async ({ driver }) => {
        await seedYear(driver);
        await seedBooks(driver);
      },
    },
  });

  for (const list of FILL_LISTS) {
    test(`${list.name}: at first sight the table box's bottom edge and sideways bar are in the window`, async ({
      win,
    }) => {
      const { driver } = win;
      await openList(driver, list);
      await softExpect.poll(async () => firstSightProblems(await tableView(driver, list.rows))).toEqual([]);
      await saveShots(win, list.name, "first");
    });

    test(`${list.name}: with the content area scrolled to its bottom, the header is in view over the rows`, async ({
      driver,
    }) => {
      await openList(driver, list);
      await scrollAreaToBottom(driver);
      await expect.poll(async () => headerProblems(await tableView(driver, list.rows))).toEqual([]);
    });

    test(`${list.name}: End in the table reaches the last row in one press, and Home the first`, async ({ win }) => {
      const { driver } = win;
      await openList(driver, list);
      let count;
      await expect
        .poll(async () => (count = await rowCountAtEnd(driver, list.rows)), {
          message: "the rows the list has, read at its end",
        })
        .toBeGreaterThanOrEqual(list.least);
      // Afresh from the sidebar: the keys start from the list's first sight.
      await openList(driver, list);
      await tableView(driver, list.rows);
      let cell;
      await expect.poll(async () => (cell = await plainCellCentre(driver, list.rows))).not.toBeNull();
      await clickAt(driver, cell);
      await expect
        .poll(async () => (await tableView(driver, list.rows))?.box.focused, {
          message: "a click on a cell puts the focus in the table box",
        })
        .toBe(true);

      await press(driver, Key.END);
      let atEnd;
      await softExpect
        .poll(async () => endProblems((atEnd = await tableView(driver, list.rows, KEY_STILL)), count), {
          message: "after one End",
        })
        .toEqual([]);
      await saveShots(win, list.name, "end-key");
      await press(driver, Key.END);
      await softExpect
        .poll(
          async () => Math.round((await tableView(driver, list.rows, KEY_STILL)).box.scrollTop - atEnd.box.scrollTop),
          { message: "pixels a second End scrolled the box" },
        )
        .toBe(0);
      await press(driver, Key.HOME);
      await expect
        .poll(async () => homeProblems(await tableView(driver, list.rows, KEY_STILL), count), { message: "after Home" })
        .toEqual([]);
    });

    test(`${list.name}: the box's thumb dragged to the bottom shows the last row`, async ({ driver }) => {
      await openList(driver, list);
      let count;
      await expect
        .poll(async () => (count = await rowCountAtEnd(driver, list.rows)))
        .toBeGreaterThanOrEqual(list.least);
      await openList(driver, list);
      const { rect } = (await tableView(driver, list.rows)).box;
      // The thumb starts at the top of the 8 px bar along the box's right edge; the pointer
      // goes on past the bar's end, as a hand does.
      const x = Math.round(rect.right - 4);
      const y = Math.round(rect.top + 6);
      await driver
        .actions({ async: true })
        .move({ x, y, origin: Origin.VIEWPORT })
        .press()
        .move({ x, y: y + 60, origin: Origin.VIEWPORT, duration: 100 })
        .move({
          x,
          y: Math.min(SCREEN.height - 1, Math.round(rect.bottom + 40)),
          origin: Origin.VIEWPORT,
          duration: 200,
        })
        .release()
        .perform();
      await expect
        .poll(async () => endProblems(await tableView(driver, list.rows, KEY_STILL), count), {
          message: "after the drag",
        })
        .toEqual([]);
    });
  }
});
