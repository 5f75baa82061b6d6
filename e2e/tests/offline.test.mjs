// The browser build (no host) from a plain loopback web server: the service worker's install
// keeps every built file, so a screen never opened while the server was up opens once it is gone.
import { existsSync, readFileSync, readdirSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";

test.describe.configure({ mode: "serial" });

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

test.describe("browser build offline", () => {
  // A plain web server of its own, with no host behind it.
  let server;
  let origin;

  test.beforeAll(async () => {
    if (!existsSync(path.join(dist, "index.html"))) throw new Error(`no build at ${dist}: run npm run build`);
    server = await startStatic();
    origin = `http://127.0.0.1:${server.address().port}`;
  });

  test.afterAll(async () => {
    if (server?.listening) await new Promise((r) => server.close(r));
  });

  test("the install keeps every built file; an unopened screen opens with the server gone", async ({ newBrowser }) => {
    const browser = await newBrowser();
    const page = await browser.context.newPage();
    await page.goto(origin);
    // The worker takes the page over only once its install has stored its files.
    await expect.poll(() => page.evaluate(() => Boolean(navigator.serviceWorker?.controller))).toBe(true);
    const cached = () =>
      page.evaluate(async () => {
        const urls = [];
        for (const name of await caches.keys()) {
          for (const req of await (await caches.open(name)).keys()) urls.push(new URL(req.url).pathname);
        }
        return urls;
      });
    await expect
      .poll(
        async () => {
          const kept = await cached();
          return builtFiles(dist).filter((f) => !kept.includes(f));
        },
        { message: "built files the install did not keep" },
      )
      .toEqual([]);

    await new Promise((r) => {
      server.close(r);
      server.closeAllConnections();
    });
    await page.goto(`${origin}/audit`);
    await expect(page.locator(".shell-topbar__title")).toHaveText("Audit Log");
    await screenshot(page, "offline-audit");
  });
});
