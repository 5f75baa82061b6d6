// The test server's page-folder option (SORVEL_TESTSERVER_DIST): the embedded lookup rules
// over a folder, the bridge only in index.html, and nothing outside the folder ever served.
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { expect, test } from "../lib/fixtures.mjs";
import { startServer } from "../lib/server.mjs";

test.describe.configure({ mode: "serial" });

const SECRET = "outside-the-page-folder";

/** A GET with the target sent byte for byte (fetch would tidy up ".."). */
function rawGet(server, target) {
  const { port } = new URL(server.origin);
  return new Promise((resolve, reject) => {
    const req = http.request(
      { host: "127.0.0.1", port, path: target, headers: { "X-Sorvel-Token": server.token } },
      (res) => {
        let body = "";
        res.setEncoding("utf8");
        res.on("data", (c) => (body += c));
        res.on("end", () => resolve({ status: res.statusCode, type: res.headers["content-type"], body }));
      },
    );
    req.on("error", reject);
    req.end();
  });
}

/** How any unknown path is answered: the page's index, or a refusal. */
const answersAsUnknown = (res) => (res.status === 200 ? res.body.includes("root page") : res.status >= 400);

test.describe("test server page folder", () => {
  // A server of its own over a folder made here; it needs no browser.
  let root;
  let server;

  test.beforeAll(async () => {
    root = mkdtempSync(path.join(tmpdir(), "sorvel-e2e-dist-"));
    const dist = path.join(root, "dist");
    mkdirSync(path.join(dist, "sub"), { recursive: true });
    writeFileSync(path.join(root, "secret.txt"), SECRET);
    writeFileSync(path.join(dist, "index.html"), "<html><head></head><body>root page</body></html>");
    writeFileSync(path.join(dist, "sub", "index.html"), "<html><head></head><body>sub index</body></html>");
    writeFileSync(path.join(dist, "sub", "page.html"), "<html><head></head><body>sub page</body></html>");
    writeFileSync(path.join(dist, "style.css"), "body{}");
    symlinkSync(root, path.join(dist, "link"));
    server = await startServer({ dist });
  });

  test.afterAll(async () => {
    await server?.stop();
    if (root) rmSync(root, { recursive: true, force: true });
  });

  const ROOT = { marker: "root page", bridge: true };

  test("looks files up as the embedded interface does", async () => {
    const cases = [
      ["/", ROOT],
      ["/index.html", ROOT],
      ["/missing/route", ROOT],
      ["/sub", { marker: "sub index", bridge: false }],
      ["/sub/", { marker: "sub index", bridge: false }],
      ["/sub/page", { marker: "sub page", bridge: false }],
      ["/style.css", { marker: "body{}", bridge: false, type: "text/css; charset=utf-8" }],
    ];
    for (const [target, want] of cases) {
      const res = await rawGet(server, target);
      expect(res.status, target).toBe(200);
      expect(res.body, `${target}: ${res.body.slice(0, 80)}`).toContain(want.marker);
      expect(res.body.includes("__SORVEL_BRIDGE_CONFIG__"), target).toBe(want.bridge);
      expect(res.type, target).toBe(want.type ?? "text/html; charset=utf-8");
    }
  });

  test("never serves a file outside the folder", async () => {
    for (const target of [
      "/../secret.txt",
      "/sub/../../secret.txt",
      "/%2e%2e/secret.txt",
      "/..%2fsecret.txt",
      "/link/secret.txt",
      "/" + path.join(root, "secret.txt"),
    ]) {
      const res = await rawGet(server, target);
      expect(res.body, target).not.toContain(SECRET);
      // Like any unknown path: the page's index answers.
      expect(answersAsUnknown(res), `${target}: ${res.status} ${res.body.slice(0, 80)}`).toBe(true);
    }
  });

  test("still wants the token", async () => {
    const res = await fetch(`${server.origin}/style.css`);
    expect(res.status).toBe(403);
  });
});
