// Column widths in the program's own window with a year's rows: a long list scrolled down and
// resized to 1440 × 900 uses the wider window, and brought back to 1024 × 768 and to its top it
// has the widths of a fresh visit, whichever rows were in view when its width changed.
import path from "node:path";
import { expect, test } from "../lib/window-fixtures.mjs";
import { listNamed, openList, seedBooks, seedYear, setTheme } from "../lib/window-lists.mjs";
import { untilSame, inPage } from "../lib/window-page.mjs";
import { captureScreen, savePng, SCREEN, windowOutDir } from "../lib/window.mjs";

const WIDE = { width: 1440, height: 900 };
/** Pixels two takes of one column's width may differ by. */
const SLACK = 2;

/**
 * The list's box once it has kept still for a few frames: its header cells' widths, the table's
 * and the box's inner width, and the first row drawn.
 */
function columns(driver, rows) {
  return inPage(
    driver,
    async (rowSelector) => {
      const boxOf = () => document.querySelector(rowSelector)?.closest(".ui-table-box") ?? null;
      const headCells = (box) => box.querySelectorAll(":scope > .ui-table-wrap > table > thead tr:last-child > th");
      await untilSame(() => {
        const box = boxOf();
        if (!box) return "none";
        const widths = Array.from(headCells(box), (c) => c.offsetWidth);
        return [innerWidth, innerHeight, box.scrollTop, box.clientWidth, ...widths].join();
      });
      const box = boxOf();
      if (!box) return null;
      const table = box.querySelector(":scope > .ui-table-wrap > table");
      return {
        widths: Array.from(headCells(box), (c) => Math.round(c.getBoundingClientRect().width)),
        table: Math.round(table.getBoundingClientRect().width),
        box: box.clientWidth,
        top: box.scrollTop,
        first: box.querySelector("tbody[data-index]")?.dataset.index ?? null,
      };
    },
    rows,
  );
}

/** Columns whose width differs from the fresh visit's by more than the slack. */
function widthProblems(now, fresh) {
  if (!now) return ["the list's table box is not drawn"];
  if (now.widths.length !== fresh.widths.length) return [`${now.widths.length} columns, not ${fresh.widths.length}`];
  return now.widths.flatMap((w, i) =>
    Math.abs(w - fresh.widths[i]) > SLACK
      ? [`column ${i + 1} is ${w} px wide, ${fresh.widths[i]} px on a fresh visit`]
      : [],
  );
}

async function setWindow(driver, size) {
  await driver
    .manage()
    .window()
    .setRect({ x: 0, y: 0, ...size });
  await expect.poll(() => driver.executeScript(() => [innerWidth, innerHeight])).toEqual([size.width, size.height]);
}

test.describe("a long list keeps its columns' widths through a resize while scrolled", () => {
  test.use({
    windowOptions: {
      setup: async ({ driver }) => {
        await seedYear(driver);
        await seedBooks(driver);
      },
    },
  });

  test.afterEach(async ({ driver }) => setWindow(driver, SCREEN));

  for (const list of [listNamed.distribution, listNamed.stock, listNamed["cash-book"]]) {
    test(`${list.name}: scrolled down, resized to 1440 × 900 and back, its widths are a fresh visit's`, async ({
      driver,
      win,
    }) => {
      await openList(driver, list);
      let fresh;
      await expect.poll(async () => (fresh = await columns(driver, list.rows))?.widths.length ?? 0).toBeGreaterThan(2);

      // About 40 % down, where the rows drawn are others than a fresh visit's.
      await driver.executeScript((rows) => {
        const box = document.querySelector(rows).closest(".ui-table-box");
        box.scrollTop = Math.round((box.scrollHeight - box.clientHeight) * 0.4);
      }, list.rows);
      await expect.poll(async () => Number((await columns(driver, list.rows))?.first ?? 0)).toBeGreaterThan(100);

      await setWindow(driver, WIDE);
      await expect
        .poll(
          async () => {
            const wide = await columns(driver, list.rows);
            return wide && wide.box > fresh.box && wide.table >= wide.box - 1;
          },
          { message: "the table takes the wider box's width" },
        )
        .toBe(true);

      await setWindow(driver, SCREEN);
      await driver.executeScript((rows) => {
        document.querySelector(rows).closest(".ui-table-box").scrollTop = 0;
      }, list.rows);
      await expect.poll(async () => widthProblems(await columns(driver, list.rows), fresh)).toEqual([]);

      await savePng(await captureScreen(win.display), path.join(windowOutDir, `${list.name}-resized-back-light.png`));
      await setTheme(driver, "dark");
      await savePng(await captureScreen(win.display), path.join(windowOutDir, `${list.name}-resized-back-dark.png`));
      await setTheme(driver, "light");
    });
  }
});
