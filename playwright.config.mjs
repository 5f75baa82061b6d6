// The end-to-end tests: Playwright Test driving Debian's Chromium against the loopback test server
// (project "chromium"), and the program's own window, WebKitGTK driven through WebKitWebDriver
// on a virtual X display (project "window"; it needs the built program and webkit2gtk-driver).
import { availableParallelism } from "node:os";
import path from "node:path";
import { defineConfig } from "@playwright/test";
import { outDir, TEST_MS, WAIT_MS } from "./e2e/lib/browser.mjs";

export default defineConfig({
  projects: [
    { name: "chromium", testDir: "e2e/tests" },
    { name: "window", testDir: "e2e/window" },
  ],
  testMatch: "*.test.mjs",
  outputDir: path.join(outDir, "results"),
  // A retry would hide a flake, and a flake is a fault.
  retries: 0,
  forbidOnly: true,
  // Each file starts its own test server, data folder and browser, so files never share state and
  // run side by side; the tests of one file run in order (each file configures itself serial).
  workers: Number(process.env.SORVEL_E2E_JOBS) || Math.max(2, Math.min(6, availableParallelism())),
  timeout: TEST_MS,
  expect: { timeout: WAIT_MS },
  reporter: [["list"], ["html", { open: "never", outputFolder: path.join(outDir, "report") }]],
  use: {
    // A failed test's trace keeps the page's DOM at every step; the screencast frames cost a
    // quarter of the suite's time on a busy machine, and the failure's own screenshot is kept.
    trace: { mode: "retain-on-failure", screenshots: false },
    screenshot: "only-on-failure",
    actionTimeout: WAIT_MS,
    navigationTimeout: WAIT_MS,
  },
});
