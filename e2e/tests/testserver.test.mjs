// The page against the loopback test server: token checks, command refusals,
// deep links and the database open.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { startApp } from "../lib/app.mjs";
import { launchBrowser, screenshot } from "../lib/browser.mjs";
import { postCommand } from "../lib/server.mjs";

describe("test server", () => {
  let server;
  let browser;

  before(async () => {
    ({ server, browser } = await startApp({ at: null }));
  });

  after(async () => {
    await browser?.close();
    if (server) {
      const { code, signal } = await server.stop();
      assert.equal(signal, null, `test server was killed\n${server.stderr()}`);
      assert.equal(code, 0, `test server exit code on SIGTERM\n${server.stderr()}`);
    }
  });

  test("the page opens the database through the host", async () => {
    const page = await browser.context.newPage();
    // Watch the command itself, whatever the interface draws around it.
    const loaded = page.waitForResponse((r) => r.url().endsWith(`/__ipc/${encodeURIComponent("plugin:sql|load")}`));
    const response = await page.goto(server.url);
    assert.equal(response.status(), 200);
    assert.equal(response.headers()["cache-control"], "no-store");
    const load = await loaded;
    assert.equal(load.status(), 200);
    assert.deepEqual(await load.json(), { ok: true, value: "sqlite:sorvel.db" });
    assert.ok(existsSync(path.join(server.appData, "sorvel.db")), "sorvel.db in XDG_DATA_HOME");
    await page.waitForLoadState("networkidle");
    await screenshot(page, "testserver-first-page");
    await page.close();
  });

  test("requests without the token are refused", async () => {
    const wrong = "0".repeat(64);
    const cases = [
      { name: "GET without token", url: `${server.origin}/`, init: {} },
      { name: "GET with a wrong token", url: `${server.origin}/?sorvel_token=${wrong}`, init: {} },
      {
        name: "GET with a wrong cookie",
        url: `${server.origin}/assets/`,
        init: { headers: { Cookie: `sorvel_token=${wrong}` } },
      },
      {
        name: "command without token",
        url: `${server.origin}/__ipc/${encodeURIComponent("plugin:sql|load")}`,
        init: { method: "POST", body: '{"db":"sqlite:sorvel.db"}' },
      },
      {
        name: "command with the cookie alone",
        url: `${server.origin}/__ipc/${encodeURIComponent("plugin:sql|load")}`,
        init: { method: "POST", body: "{}", headers: { Cookie: `sorvel_token=${server.token}` } },
      },
      {
        name: "command with the token as query parameter alone",
        url: `${server.origin}/__ipc/${encodeURIComponent("plugin:sql|load")}?sorvel_token=${server.token}`,
        init: { method: "POST", body: "{}" },
      },
      {
        name: "command with a wrong header token",
        url: `${server.origin}/__ipc/${encodeURIComponent("plugin:sql|load")}`,
        init: { method: "POST", body: "{}", headers: { "X-Sorvel-Token": wrong } },
      },
      {
        name: "photo without token",
        url: `${server.origin}/__photo/${encodeURIComponent("/etc/passwd")}`,
        init: {},
      },
    ];
    for (const c of cases) {
      const res = await fetch(c.url, c.init);
      const body = await res.text();
      assert.equal(res.status, 403, c.name);
      assert.match(res.headers.get("content-type") ?? "", /^text\/plain/, c.name);
      assert.ok(!body.includes("__SORVEL_BRIDGE_CONFIG__"), `${c.name}: page leaked`);
      assert.equal(res.headers.get("set-cookie"), null, c.name);
    }
  });

  test("a page with the cookie still cannot send a command without the header", async () => {
    const page = await browser.context.newPage();
    await page.goto(server.url);
    const status = await page.evaluate(async () => {
      const res = await fetch("/__ipc/" + encodeURIComponent("plugin:sql|load"), {
        method: "POST",
        body: "{}",
      });
      return res.status;
    });
    assert.equal(status, 403);
    await page.close();
  });

  test("commands not granted, unknown or malformed are refused with plain text", async () => {
    const cases = [
      {
        command: "plugin:fs|rename",
        args: { oldPath: "a", newPath: "b" },
        error: "Command plugin:fs|rename not allowed by ACL",
      },
      { command: "plugin:shell|execute", args: {}, error: "Command plugin:shell|execute not allowed by ACL" },
      {
        command: "plugin:sql|select",
        args: "{not json",
        error: "invalid args for command plugin:sql|select: not valid JSON",
      },
      {
        command: "plugin:sql|select",
        args: "[1,2]",
        error: "invalid args for command plugin:sql|select: expected a JSON object",
      },
    ];
    for (const c of cases) {
      const r = await postCommand(server, c.command, c.args);
      assert.equal(r.status, 200, c.command);
      assert.deepEqual(r.envelope, { ok: false, error: c.error }, c.command);
    }
    // Command names as the window reads them: a malformed one never reaches the router,
    // an empty one is simply not granted.
    for (const [encoded, error] of [
      ["plugin%ZZ", "invalid host command name"],
      ["", "Command  not allowed by ACL"],
    ]) {
      const res = await fetch(`${server.origin}/__ipc/${encoded}`, {
        method: "POST",
        headers: { "X-Sorvel-Token": server.token, "Content-Type": "application/json" },
        body: "{}",
      });
      assert.equal(res.status, 200, encoded);
      assert.deepEqual(await res.json(), { ok: false, error }, encoded);
    }
  });

  test("the bridge hands refusals to the page as plain text", async () => {
    const page = await browser.context.newPage();
    await page.goto(server.url);
    const refusal = await page.evaluate(() =>
      window.__SORVEL_HOST__.invoke("plugin:fs|rename", { oldPath: "a", newPath: "b" }).then(
        () => "resolved",
        (e) => ({ type: typeof e, text: String(e) }),
      ),
    );
    assert.deepEqual(refusal, { type: "string", text: "Command plugin:fs|rename not allowed by ACL" });
    await page.close();
  });

  test("deep links serve the page", async () => {
    const page = await browser.context.newPage();
    for (const route of ["/operations/production", "/no/such/screen", "/operations/production?x=1"]) {
      const res = await page.goto(server.origin + route);
      assert.equal(res.status(), 200, route);
      assert.match(res.headers()["content-type"], /^text\/html/, route);
      assert.equal(await page.locator("#root").count(), 1, route);
      assert.equal(await page.evaluate(() => typeof window.__SORVEL_HOST__?.invoke), "function", route);
    }
    await screenshot(page, "testserver-deep-link");
    await page.close();

    // A fresh browser that arrives on a deep link with the token in the address.
    const fresh = await launchBrowser();
    try {
      const p = await fresh.context.newPage();
      const res = await p.goto(`${server.origin}/operations/production?sorvel_token=${server.token}`);
      assert.equal(res.status(), 200);
      assert.equal(await p.evaluate(() => typeof window.__SORVEL_HOST__?.invoke), "function");
      const cookies = await fresh.context.cookies(server.origin);
      const cookie = cookies.find((c) => c.name === "sorvel_token");
      assert.ok(cookie, "token cookie set");
      assert.equal(cookie.httpOnly, true);
      assert.equal(cookie.sameSite, "Strict");
    } finally {
      await fresh.close();
    }
  });

  test("the interface's files are served with their types", async () => {
    const html = await (await fetch(server.url)).text();
    const script = html.match(/src="(\/assets\/[^"]+\.js)"/);
    assert.ok(script, "index.html names its bundle");
    const headers = { "X-Sorvel-Token": server.token };
    const js = await fetch(server.origin + script[1], { headers });
    assert.equal(js.status, 200);
    assert.match(js.headers.get("content-type"), /^text\/javascript/);
    assert.equal(js.headers.get("cache-control"), "no-cache");
    // The bridge comes before the bundle so it exists when the bundle runs.
    const bridgeAt = html.indexOf("window.__SORVEL_BRIDGE_CONFIG__");
    assert.ok(bridgeAt > html.indexOf("<head>") && bridgeAt < html.indexOf(script[1]));
    assert.ok(html.includes(`token:"${server.token}"`));
  });
});
