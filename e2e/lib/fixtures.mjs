// The fixtures of the end-to-end tests. A file's tests run in order on one program: the first
// test of each top-level describe (or of the file, outside any) opens it on a test server with a
// fresh data folder and a browser with the clock pinned; it stays open for the tests after it
// and closes when the next group opens its own or the worker ends. `test.use({ appOptions })`
// sets how it opens: openApp's options, `open: false` for a server and browser without a page, and
// `setup(app)`, run once after it opened (the group's own rows, through its page or its server).
import { mkdirSync } from "node:fs";
import { expect as baseExpect, test as base } from "@playwright/test";
import { closeApp, openApp, startApp } from "./app.mjs";
import { launchBrowser } from "./browser.mjs";
import { qrVideo } from "./camera.mjs";

export const expect = baseExpect.extend({
  /** A figure card's value without its spaces ("321.0jtRp"), waited for like toHaveText. */
  async toHaveKpiValue(card, expected, options) {
    const value = card.locator(".ui-kpi__value");
    let actual;
    let pass;
    try {
      await baseExpect
        .poll(async () => {
          actual = (await value.innerText()).replace(/\s+/g, "");
          return expected instanceof RegExp ? expected.test(actual) : actual === expected;
        }, options)
        .toBe(!this.isNot);
      pass = !this.isNot;
    } catch {
      pass = this.isNot;
    }
    return {
      pass,
      name: "toHaveKpiValue",
      expected,
      actual,
      message: () =>
        `${this.utils.matcherHint("toHaveKpiValue", undefined, undefined, { isNot: this.isNot })}\n\n` +
        `Expected: ${this.isNot ? "not " : ""}${this.utils.printExpected(expected)}\n` +
        `Received: ${this.utils.printReceived(actual)}`,
    };
  },
});

/** The group a test belongs to for the shared program: its file and its top-level describe. */
export function groupOf(testInfo) {
  const describes = testInfo.titlePath.slice(1, -1);
  return `${testInfo.file}\u0000${describes[0] ?? ""}`;
}

export const test = base.extend({
  appOptions: [{}, { option: true }],

  // The worker's open program and the group it belongs to.
  _shared: [
    async ({}, use) => {
      const shared = { group: null, app: null };
      await use(shared);
      if (shared.app) await closeApp(shared.app);
    },
    { scope: "worker" },
  ],

  /** The program of this test's group: `{ server, browser, page }` (`page` only when opened). */
  app: async ({ _shared, appOptions }, use, testInfo) => {
    const group = groupOf(testInfo);
    if (_shared.group !== group) {
      const previous = _shared.app;
      _shared.group = null;
      _shared.app = null;
      if (previous) await closeApp(previous);
      const { open = true, setup, ...options } = appOptions;
      const app = open ? await openApp(options) : await startApp(options);
      _shared.app = app;
      // The group's own data, once, before its first test.
      await setup?.(app);
      _shared.group = group;
    }
    await use(_shared.app);
  },

  server: async ({ app }, use) => {
    await use(app.server);
  },

  context: async ({ app }, use) => {
    await use(app.browser.context);
  },

  page: async ({ app }, use) => {
    if (!app.page) throw new Error("this group's program has no page: its appOptions say open: false");
    await use(app.page);
  },

  /** Opens another program of its own for this test (openApp's options); closed after the test. */
  newApp: async ({}, use) => {
    const opened = [];
    await use(async (options = {}) => {
      const { open = true, ...rest } = options;
      const app = open ? await openApp(rest) : await startApp(rest);
      opened.push(app);
      return app;
    });
    for (const app of opened.reverse()) await closeApp(app);
  },

  /** Launches a browser of its own for this test (launchBrowser's options); closed after the test. */
  newBrowser: async ({}, use) => {
    const launched = [];
    await use(async (options = {}) => {
      const browser = await launchBrowser(options);
      launched.push(browser);
      return browser;
    });
    for (const browser of launched.reverse()) await browser.close();
  },

  /** The open dialog named `name` exactly. */
  dialog: async ({ page }, use) => {
    await use((name, on = page) => on.getByRole("dialog", { name, exact: true }));
  },

  /** The figure card labelled `label`. */
  kpi: async ({ page }, use) => {
    await use((label, on = page) => on.locator(".ui-kpi", { has: on.locator(".ui-kpi__label", { hasText: label }) }));
  },

  /** Writes a Y4M video showing a QR code of `text` (the fake camera's input) and returns its path. */
  qrVideo: async ({}, use, testInfo) => {
    let n = 0;
    await use((text) => {
      const dir = testInfo.outputPath(`qr-${++n}`);
      mkdirSync(dir, { recursive: true });
      return qrVideo(dir, text);
    });
  },

  /**
   * Runs `action` and saves the download it starts into this test's output folder:
   * `{ name, path }`, `name` the file name the page suggested.
   */
  download: async ({}, use, testInfo) => {
    let n = 0;
    await use(async (page, action) => {
      const [download] = await Promise.all([page.waitForEvent("download"), action()]);
      const name = download.suggestedFilename();
      const file = testInfo.outputPath(`download-${++n}`, name);
      await download.saveAs(file);
      return { name, path: file };
    });
  },
});
