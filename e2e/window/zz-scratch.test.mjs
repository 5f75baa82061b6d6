import path from "node:path";
import { Key } from "selenium-webdriver";
import { expect, test } from "../lib/window-fixtures.mjs";
import { clickAt, listNamed, openList, plainCellCentre, press, seedBooks, seedYear, setTheme } from "../lib/window-lists.mjs";
import { captureScreen, savePng } from "../lib/window.mjs";

const OUT = process.env.SCRATCH_OUT ?? "/work/scratch";
const still = (driver) =>
  driver.executeScript(async () => {
    let last = "";
    for (let s = 0, f = 0; s < 5 && f < 600; f++) {
      const b = document.querySelector(".ui-table-box");
      const m = document.getElementById("main-content");
      const now = `${b?.scrollTop}|${b?.scrollHeight}|${m?.scrollTop}|${m?.scrollHeight}`;
      s = now === last ? s + 1 : 0;
      last = now;
      await new Promise((r) => requestAnimationFrame(r));
    }
  });
const geo = (driver) =>
  driver.executeScript(() => {
    const b = document.querySelector(".ui-table-box");
    const m = document.getElementById("main-content");
    const r = b.getBoundingClientRect();
    const idx = [...b.querySelectorAll("tbody[data-index]")].map((t) => Number(t.dataset.index));
    return {
      boxTop: r.top, boxBottom: r.bottom, inner: innerHeight, boxH: b.clientHeight, maxH: b.style.maxHeight,
      sTop: b.scrollTop, sH: b.scrollHeight, mainScroll: m.scrollTop, mainSH: m.scrollHeight, mainCH: m.clientHeight,
      lastIdx: Math.max(...idx), moreRight: b.hasAttribute("data-more-right"),
    };
  });

test.describe("scratch", () => {
  test.use({ windowOptions: { setup: async ({ driver }) => { await seedYear(driver); await seedBooks(driver); } } });
  for (const name of (process.env.SCRATCH_LISTS ?? "stock,distribution").split(",")) {
    test(name, async ({ driver, win }) => {
      const display = win.display;
      const list = listNamed[name];
      await openList(driver, list);
      await still(driver);
      console.log(name, "first", JSON.stringify(await geo(driver)));
      await savePng(await captureScreen(display), path.join(OUT, `${name}-first.png`));
      const cell = await plainCellCentre(driver, list.rows);
      await clickAt(driver, cell);
      const t0 = Date.now();
      await press(driver, Key.END);
      await still(driver);
      console.log(name, "end", Date.now() - t0, "ms", JSON.stringify(await geo(driver)));
      await press(driver, Key.END);
      await still(driver);
      console.log(name, "end2", JSON.stringify(await geo(driver)));
      await savePng(await captureScreen(display), path.join(OUT, `${name}-end.png`));
      const c2 = await plainCellCentre(driver, list.rows);
      await driver.actions({ async: true }).scroll(c2.x, c2.y, 0, -300, undefined).perform();
      await still(driver);
      console.log(name, "wheel-up", JSON.stringify(await geo(driver)));
      await setTheme(driver, "dark");
      await savePng(await captureScreen(display), path.join(OUT, `${name}-end-dark.png`));
      await setTheme(driver, "light");
      await press(driver, Key.HOME);
      await still(driver);
      console.log(name, "home", JSON.stringify(await geo(driver)));
    });
  }
});
