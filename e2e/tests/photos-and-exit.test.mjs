// Photo addresses and the process commands over the test server.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, symlinkSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { launchBrowser } from "../lib/browser.mjs";
import { postCommand, startServer } from "../lib/server.mjs";

// A 2x1 PNG, enough for the browser to decode.
const png = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAAEUlEQVR4nGP4z8DwHwiZGBgAHv4D/aqJFSkAAAAASUVORK5CYII=",
  "base64",
);

describe("photo addresses", () => {
  let server;
  const photoUrl = (absPath) => `${server.origin}/__photo/${encodeURIComponent(absPath)}`;
  const get = (url) => fetch(url, { headers: { "X-Sorvel-Token": server.token } });

  before(async () => {
    server = await startServer();
    const photos = path.join(server.appData, "photos");
    const backups = path.join(server.appData, "backups");
    mkdirSync(photos, { recursive: true });
    mkdirSync(backups, { recursive: true });
    writeFileSync(path.join(photos, "p1.png"), png);
    writeFileSync(path.join(photos, "nama foto.jpg"), Buffer.from([0xff, 0xd8, 0xff, 0x00, 0x01]));
    writeFileSync(path.join(backups, "20250101.json"), "{}");
    writeFileSync(path.join(server.dataHome, "secret.txt"), "secret");
    symlinkSync(path.join(server.dataHome, "secret.txt"), path.join(photos, "link.png"));
    mkdirSync(path.join(photos, "sub"));
  });

  after(async () => {
    await server?.stop();
  });

  test("files inside the photos folder are served byte-exact with their type", async () => {
    const cases = [
      { file: "p1.png", type: "image/png", bytes: png },
      { file: "nama foto.jpg", type: "image/jpeg", bytes: Buffer.from([0xff, 0xd8, 0xff, 0x00, 0x01]) },
    ];
    for (const c of cases) {
      const res = await get(photoUrl(path.join(server.appData, "photos", c.file)));
      assert.equal(res.status, 200, c.file);
      assert.equal(res.headers.get("content-type"), c.type, c.file);
      assert.deepEqual(Buffer.from(await res.arrayBuffer()), c.bytes, c.file);
    }
  });

  test("nothing outside the photos folder is served", async () => {
    const photos = path.join(server.appData, "photos");
    const cases = [
      path.join(server.appData, "backups", "20250101.json"),
      `${photos}/../backups/20250101.json`,
      path.join(server.dataHome, "secret.txt"),
      path.join(photos, "link.png"), // a link that leads out of the folder
      path.join(photos, "sub"),
      path.join(photos, "missing.png"),
      "/etc/passwd",
      "photos/p1.png",
      "",
    ];
    for (const c of cases) {
      const res = await get(photoUrl(c));
      assert.equal(res.status, 404, c);
      assert.equal(await res.text(), "not found", c);
    }
    const nul = await get(`${server.origin}/__photo/${encodeURIComponent(path.join(photos, "p1.png"))}%00`);
    assert.equal(nul.status, 404);
  });

  test("the page shows a photo through the bridge's file address", async () => {
    const browser = await launchBrowser();
    try {
      const page = await browser.context.newPage();
      await page.goto(server.url);
      const size = await page.evaluate(
        async (file) => {
          const img = new Image();
          img.src = window.__SORVEL_HOST__.convertFileSrc(file);
          await img.decode();
          return [img.naturalWidth, img.naturalHeight];
        },
        path.join(server.appData, "photos", "p1.png"),
      );
      assert.deepEqual(size, [2, 1]);
    } finally {
      await browser.close();
    }
  });
});

describe("raw file bodies", () => {
  test("the page writes a photo with raw bytes and reads it back through its address", async () => {
    const server = await startServer();
    const browser = await launchBrowser();
    try {
      const page = await browser.context.newPage();
      await page.goto(server.url);
      const appLocalData = 15; // the base folder code for local application data
      const result = await page.evaluate(async (baseDir) => {
        const host = window.__SORVEL_HOST__;
        const bytes = new Uint8Array(70000);
        for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 31 + (i >> 8)) & 0xff;
        await host.invoke("plugin:fs|mkdir", { path: "photos", options: { baseDir, recursive: true } });
        await host.invoke("plugin:fs|write_file", bytes, {
          headers: {
            path: encodeURIComponent("photos/foto uji.bin"),
            options: JSON.stringify({ baseDir }),
          },
        });
        const dir = await host.invoke("plugin:path|resolve_directory", { directory: baseDir });
        const res = await fetch(host.convertFileSrc(dir + "/photos/foto uji.bin"));
        const back = new Uint8Array(await res.arrayBuffer());
        return {
          dir,
          status: res.status,
          same: back.length === bytes.length && back.every((b, i) => b === bytes[i]),
        };
      }, appLocalData);
      assert.equal(result.dir, server.appData);
      assert.equal(result.status, 200);
      assert.ok(result.same, "bytes read back through the photo address");
      const onDisk = readFileSync(path.join(server.appData, "photos", "foto uji.bin"));
      assert.equal(onDisk.length, 70000);
      assert.equal(onDisk[0x1234], (0x1234 * 31 + (0x1234 >> 8)) & 0xff);
    } finally {
      await browser.close();
      await server.stop();
    }
  });
});

describe("file names through the test server", () => {
  test("the path header is decoded once, as in the window", async () => {
    const server = await startServer();
    try {
      const appLocalData = 15;
      const options = JSON.stringify({ baseDir: appLocalData });
      const mk = await postCommand(server, "plugin:fs|mkdir", {
        path: "photos",
        options: { baseDir: appLocalData, recursive: true },
      });
      assert.equal(mk.envelope?.ok, true, mk.text);
      for (const name of ["100%.jpg", "a%41.jpg", "%2e%2e"]) {
        const res = await fetch(`${server.origin}/__ipc/${encodeURIComponent("plugin:fs|write_file")}`, {
          method: "POST",
          headers: {
            "X-Sorvel-Token": server.token,
            "Content-Type": "application/octet-stream",
            path: encodeURIComponent(`photos/${name}`),
            options,
          },
          body: new Uint8Array([1, 2, 3]),
        });
        assert.deepEqual(await res.json(), { ok: true, value: null }, name);
        assert.deepEqual([...readFileSync(path.join(server.appData, "photos", name))], [1, 2, 3], name);
      }
    } finally {
      await server.stop();
    }
  });
});

describe("process commands", () => {
  const cases = [
    { command: "plugin:process|exit", args: { code: 3 }, code: 3 },
    { command: "plugin:process|exit", args: {}, code: 0 },
    { command: "plugin:process|restart", args: {}, code: 0 },
  ];
  for (const c of cases) {
    test(`${c.command} ${JSON.stringify(c.args)} replies, then the server ends with ${c.code}`, async () => {
      const server = await startServer();
      try {
        const r = await postCommand(server, c.command, c.args);
        assert.equal(r.status, 200);
        assert.deepEqual(r.envelope, { ok: true, value: null });
        const ended = await Promise.race([
          server.exited,
          new Promise((resolve) => setTimeout(() => resolve("still running"), 10000)),
        ]);
        assert.deepEqual(ended, { code: c.code, signal: null }, server.stderr());
      } finally {
        await server.stop();
      }
    });
  }

  test("a bad exit code is refused and the server keeps running", async () => {
    const server = await startServer();
    try {
      const r = await postCommand(server, "plugin:process|exit", { code: "3" });
      assert.equal(r.envelope.ok, false);
      assert.equal(typeof r.envelope.error, "string");
      const again = await postCommand(server, "plugin:fs|rename", {});
      assert.equal(again.status, 200);
    } finally {
      const { code } = await server.stop();
      assert.equal(code, 0);
    }
  });
});
