// The list tables in the program's own window (WebKitGTK, driven through WebKitWebDriver) at
// 1024 × 768 on a year's rows, reached as users reach them: the last row's last action, brought
// into view by scrollIntoView (as find, automation and screen readers do), is the element under
// its own centre and acts when clicked there; arrow keys move the table sideways; and a list
// opened from the sidebar after another was scrolled to its end starts at the top.
import { Key } from "selenium-webdriver";
import { expect, test } from "../lib/window-fixtures.mjs";
import {
  centreIfOnTop,
  lastAction,
  listGeometry,
  placeList,
  plainCellCentre,
  scrolledAround,
  settledTableLeft,
} from "../lib/window-geometry.mjs";
import {
  clickAt,
  clickMenu,
  listNamed,
  LISTS,
  openDialogName,
  openList,
  press,
  pressOneByOne,
  seedYear,
} from "../lib/window-lists.mjs";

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

test.describe("lists in the window at 1024 × 768 with a year's rows", () => {
  test.use({ windowOptions: { setup: ({ driver }) => seedYear(driver) } });

  for (const list of LISTS) {
    test(`${list.name}: the last row's last action, brought into view by scrollIntoView, is under its own centre and acts`, async ({
      driver,
    }) => {
      await openList(driver, list);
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
      await openList(driver, list);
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
      await openList(driver, listNamed[from]);
      await placeList(driver, listNamed[from].rows, "end");
      expect(await scrolledAround(driver, listNamed[from].rows), `${from} scrolled`).toBeGreaterThan(0);
      await clickMenu(driver, listNamed[to].nav);
      await expect.poll(() => scrolledAround(driver, listNamed[to].rows)).toBe(0);
    });
  }
});
