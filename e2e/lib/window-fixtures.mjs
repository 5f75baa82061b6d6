// The fixtures of the tests in the program's own window (e2e/window): an Xvfb display per worker,
// and per file or top-level describe the program started by WebKitWebDriver on it with a fresh
// data folder, kept open for the group's tests and closed when the next group opens its own or
// the worker ends. `test.use({ windowOptions: { setup } })`: `setup(win)` runs once after it
// opened (the group's own rows, through the page's bridge).
import { test as base } from "@playwright/test";
import { groupOf } from "./fixtures.mjs";
import { openWindow, startDisplay } from "./window.mjs";

export { expect } from "@playwright/test";

export const test = base.extend({
  windowOptions: [{}, { option: true }],

  display: [
    async ({}, use) => {
      const display = await startDisplay();
      await use(display);
      await display.stop();
    },
    { scope: "worker" },
  ],

  _sharedWindow: [
    async ({}, use) => {
      const shared = { group: null, win: null };
      await use(shared);
      if (shared.win) await shared.win.close();
    },
    { scope: "worker" },
  ],

  /** The program's window of this test's group: `{ driver, display, log }`. */
  win: async ({ display, _sharedWindow, windowOptions }, use, testInfo) => {
    const group = groupOf(testInfo);
    if (_sharedWindow.group !== group) {
      const previous = _sharedWindow.win;
      _sharedWindow.group = null;
      _sharedWindow.win = null;
      if (previous) await previous.close();
      const win = await openWindow({ display: display.display });
      _sharedWindow.win = win;
      await windowOptions.setup?.(win);
      _sharedWindow.group = group;
    }
    await use(_sharedWindow.win);
    // What the driver and the program said, for a test that failed.
    if (testInfo.status !== testInfo.expectedStatus) {
      await testInfo.attach("driver-and-program.log", { body: _sharedWindow.win.log(), contentType: "text/plain" });
    }
  },

  driver: async ({ win }, use) => {
    await use(win.driver);
  },
});
