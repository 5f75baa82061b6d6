// The browser build (no host) from a plain loopback web server: the service worker's install
// keeps every built file, so a screen never opened while the server was up opens once it is gone.
import assert from "node:assert/strict";
import { existsSync, readFileSync, readdirSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { launchBrowser, screenshot } from "../lib/browser.mjs";

const dist = process.env.SORVEL_E2E_DIST ?? fileURLToPath(new URL("../../dist", import.meta.url));

const TYPES = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".css": "text/css",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
  ".woff": "font/woff",
  ".woff2": "font/woff2",
};

/** Every built file as an address, source maps and the worker left out. */
function builtFiles(dir, base = dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const full = path.join(dir, e.name);
    if (e.isDirectory()) return builtFiles(full, base);
    const url = "/" + path.relative(base, full).split(path.sep).join("/");
    return url === "/sw.js" || url.endsWith(".map") ? [] : [url];
  });
}

/** A static server as any web host would run the build: unknown addresses get the page. */
function startStatic() {
  const server = createServer((req, res) => {
    const url = new URL(req.url, "http://x").pathname;
    let file = path.join(dist, path.normalize(url));
    if (!file.startsWith(dist) || !existsSync(file) || url === "/") file = path.join(dist, "index.html");
    res.writeHead(200, { "content-type": TYPES[path.extname(file)] ?? "application/octet-stream" });
    res.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

describe("browser build offline", () => {
  let server;
  let browser;
  let origin;

  before(async () => {
    if (!existsSync(path.join(dist, "index.html"))) throw new Error(`no build at ${dist}: run npm run build`);
    server = await startStatic();
    origin = `http://127.0.0.1:${server.address().port}`;
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    if (server?.listening) await new Promise((r) => server.close(r));
  });

  test("the install keeps every built file; an unopened screen opens with the server gone", async () => {
    const page = await browser.context.newPage();
    await page.goto(origin);
    // The worker takes the page over only once its install has stored its files.
    await page.waitForFunction(() => Boolean(navigator.serviceWorker?.controller));
    const cached = await page.evaluate(async () => {
      const urls = [];
      for (const name of await caches.keys()) {
        for (const req of await (await caches.open(name)).keys()) urls.push(new URL(req.url).pathname);
      }
      return urls;
    });
    const missing = builtFiles(dist).filter((f) => !cached.includes(f));
    assert.deepEqual(missing, []);

    await new Promise((r) => {
      server.close(r);
      server.closeAllConnections();
    });
    await page.goto(`${origin}/audit`);
    await page.waitForFunction(() => document.querySelector(".shell-topbar__title")?.textContent === "Audit Log");
    await screenshot(page, "offline-audit");
  });
});
