// The page against the loopback test server: token checks, command refusals,
// deep links, the database open, replies sent as they are, and a clean end on SIGTERM.
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import http from "node:http";
import path from "node:path";
import { screenshot } from "../lib/browser.mjs";
import { expect, test } from "../lib/fixtures.mjs";
import { postCommand } from "../lib/server.mjs";

test.describe.configure({ mode: "serial" });

/** One request with its headers sent as given and its body kept as the bytes that came (no decoding). */
function rawRequest(server, target, { method = "GET", headers = {}, body } = {}) {
  const { port } = new URL(server.origin);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: "127.0.0.1", port, method, path: target, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
    req.end(body);
  });
}

test.describe("test server", () => {
  test.use({ appOptions: { open: false, at: null } });

  test("the page opens the database through the host", async ({ context, server }) => {
    const page = await context.newPage();
    // Watch the command itself, whatever the interface draws around it.
    const loaded = page.waitForResponse((r) => r.url().endsWith(`/__ipc/${encodeURIComponent("plugin:sql|load")}`));
    const response = await page.goto(server.url);
    expect(response.status()).toBe(200);
    expect(response.headers()["cache-control"]).toBe("no-store");
    const load = await loaded;
    expect(load.status()).toBe(200);
    expect(await load.json()).toEqual({ ok: true, value: "sqlite:sorvel.db" });
    // The host creates the file before it answers the load.
    expect(existsSync(path.join(server.appData, "sorvel.db")), "sorvel.db in XDG_DATA_HOME").toBe(true);
    await expect(page.getByText("Dasbor").first()).toBeVisible();
    await screenshot(page, "testserver-first-page");
    await page.close();
  });

  test("requests without the token are refused", async ({ server }) => {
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
      expect(res.status, c.name).toBe(403);
      expect(res.headers.get("content-type") ?? "", c.name).toMatch(/^text\/plain/);
      expect(body, `${c.name}: page leaked`).not.toContain("__SORVEL_BRIDGE_CONFIG__");
      expect(res.headers.get("set-cookie"), c.name).toBeNull();
    }
  });

  test("a page with the cookie still cannot send a command without the header", async ({ context, server }) => {
    const page = await context.newPage();
    await page.goto(server.url);
    const status = await page.evaluate(async () => {
      const res = await fetch("/__ipc/" + encodeURIComponent("plugin:sql|load"), {
        method: "POST",
        body: "{}",
      });
      return res.status;
    });
    expect(status).toBe(403);
    await page.close();
  });

  test("commands not granted, unknown or malformed are refused with plain text", async ({ server }) => {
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
      expect(r.status, c.command).toBe(200);
      expect(r.envelope, c.command).toEqual({ ok: false, error: c.error });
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
      expect(res.status, encoded).toBe(200);
      expect(await res.json(), encoded).toEqual({ ok: false, error });
    }
  });

  test("the bridge hands refusals to the page as plain text", async ({ context, server }) => {
    const page = await context.newPage();
    await page.goto(server.url);
    const refusal = await page.evaluate(() =>
      window.__SORVEL_HOST__.invoke("plugin:fs|rename", { oldPath: "a", newPath: "b" }).then(
        () => "resolved",
        (e) => ({ type: typeof e, text: String(e) }),
      ),
    );
    expect(refusal).toEqual({ type: "string", text: "Command plugin:fs|rename not allowed by ACL" });
    await page.close();
  });

  test("deep links serve the page", async ({ context, server, newBrowser }) => {
    const page = await context.newPage();
    for (const route of ["/operations/production", "/no/such/screen", "/operations/production?x=1"]) {
      const res = await page.goto(server.origin + route);
      expect(res.status(), route).toBe(200);
      expect(res.headers()["content-type"], route).toMatch(/^text\/html/);
      await expect(page.locator("#root"), route).toHaveCount(1);
      await expect
        .poll(() => page.evaluate(() => typeof window.__SORVEL_HOST__?.invoke), { message: route })
        .toBe("function");
    }
    await screenshot(page, "testserver-deep-link");
    await page.close();

    // A fresh browser that arrives on a deep link with the token in the address.
    const fresh = await newBrowser();
    const p = await fresh.context.newPage();
    const res = await p.goto(`${server.origin}/operations/production?sorvel_token=${server.token}`);
    expect(res.status()).toBe(200);
    await expect.poll(() => p.evaluate(() => typeof window.__SORVEL_HOST__?.invoke)).toBe("function");
    await expect
      .poll(async () => (await fresh.context.cookies(server.origin)).find((c) => c.name === "sorvel_token"), {
        message: "token cookie set",
      })
      .toMatchObject({ httpOnly: true, sameSite: "Strict" });
  });

  test("the interface's files are served with their types", async ({ server }) => {
    const html = await (await fetch(server.url)).text();
    const script = html.match(/src="(\/assets\/[^"]+\.js)"/);
    expect(script, "index.html names its bundle").not.toBeNull();
    const headers = { "X-Sorvel-Token": server.token };
    const js = await fetch(server.origin + script[1], { headers });
    expect(js.status).toBe(200);
    expect(js.headers.get("content-type")).toMatch(/^text\/javascript/);
    expect(js.headers.get("cache-control")).toBe("no-cache");
    // The bridge comes before the bundle so it exists when the bundle runs.
    const bridgeAt = html.indexOf("window.__SORVEL_BRIDGE_CONFIG__");
    expect(bridgeAt).toBeGreaterThan(html.indexOf("<head>"));
    expect(bridgeAt).toBeLessThan(html.indexOf(script[1]));
    expect(html).toContain(`token:"${server.token}"`);
  });

  test("replies go out as they are, even to a client that accepts brotli", async ({ server }) => {
    const headers = { "X-Sorvel-Token": server.token };
    const accepting = { ...headers, "Accept-Encoding": "br, gzip" };
    const sentAsIs = (res, name) => {
      expect(res.status, name).toBe(200);
      expect(res.headers["content-encoding"], name).toBeUndefined();
      expect(res.headers["content-length"], name).toBe(String(res.body.length));
    };

    const page = await rawRequest(server, "/", { headers: accepting });
    sentAsIs(page, "page");
    expect(page.body.toString("utf8")).toContain("__SORVEL_BRIDGE_CONFIG__");

    const bundle = page.body.toString("utf8").match(/src="(\/assets\/[^"]+\.js)"/)[1];
    const js = await rawRequest(server, bundle, { headers: accepting });
    sentAsIs(js, "bundle");
    expect(js.body.length).toBeGreaterThan(100_000);
    // The very bytes a client that accepts nothing gets.
    expect(js.body.equals((await rawRequest(server, bundle, { headers })).body)).toBe(true);

    expect((await postCommand(server, "plugin:sql|load", { db: "sqlite:sorvel.db" })).envelope?.ok).toBe(true);
    const command = await rawRequest(server, `/__ipc/${encodeURIComponent("plugin:sql|select")}`, {
      method: "POST",
      headers: { ...accepting, "Content-Type": "application/json" },
      body: JSON.stringify({ db: "sqlite:sorvel.db", query: "SELECT name, sql FROM sqlite_master", values: [] }),
    });
    sentAsIs(command, "command");
    const envelope = JSON.parse(command.body.toString("utf8"));
    expect(envelope.ok).toBe(true);
    expect(envelope.value.length).toBeGreaterThan(10);

    // An empty file is an empty reply.
    const photos = path.join(server.appData, "photos");
    mkdirSync(photos, { recursive: true });
    writeFileSync(path.join(photos, "kosong.png"), "");
    const empty = await rawRequest(server, `/__photo/${encodeURIComponent(path.join(photos, "kosong.png"))}`, {
      headers: accepting,
    });
    sentAsIs(empty, "empty photo");
    expect(empty.body).toHaveLength(0);
  });

  test("the server ends with 0 on SIGTERM", async ({ app }) => {
    await app.browser.close();
    const { code, signal } = await app.server.stop();
    expect(signal, `test server was killed\n${app.server.stderr()}`).toBeNull();
    expect(code, `test server exit code on SIGTERM\n${app.server.stderr()}`).toBe(0);
  });
});
