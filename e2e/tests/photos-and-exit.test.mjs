// Photo addresses and the process commands over the test server.
import { mkdirSync, readFileSync, symlinkSync, writeFileSync } from "node:fs";
import path from "node:path";
import { expect, test } from "../lib/fixtures.mjs";
import { postCommand } from "../lib/server.mjs";

test.describe.configure({ mode: "serial" });

// A 2x1 PNG, enough for the browser to decode.
const png = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAAEUlEQVR4nGP4z8DwHwiZGBgAHv4D/aqJFSkAAAAASUVORK5CYII=",
  "base64",
);

test.describe("photo addresses", () => {
  test.use({ appOptions: { open: false, at: null, setup: addFiles } });

  function addFiles({ server }) {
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
  }

  const photoUrl = (server, absPath) => `${server.origin}/__photo/${encodeURIComponent(absPath)}`;
  const get = (server, url) => fetch(url, { headers: { "X-Sorvel-Token": server.token } });

  test("files inside the photos folder are served byte-exact with their type", async ({ server }) => {
    const cases = [
      { file: "p1.png", type: "image/png", bytes: png },
      { file: "nama foto.jpg", type: "image/jpeg", bytes: Buffer.from([0xff, 0xd8, 0xff, 0x00, 0x01]) },
    ];
    for (const c of cases) {
      const res = await get(server, photoUrl(server, path.join(server.appData, "photos", c.file)));
      expect(res.status, c.file).toBe(200);
      expect(res.headers.get("content-type"), c.file).toBe(c.type);
      expect(Buffer.from(await res.arrayBuffer()), c.file).toEqual(c.bytes);
    }
  });

  test("nothing outside the photos folder is served", async ({ server }) => {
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
      const res = await get(server, photoUrl(server, c));
      expect(res.status, c).toBe(404);
      expect(await res.text(), c).toBe("not found");
    }
    const nul = await get(server, `${server.origin}/__photo/${encodeURIComponent(path.join(photos, "p1.png"))}%00`);
    expect(nul.status).toBe(404);
  });

  test("the page shows a photo through the bridge's file address", async ({ context, server }) => {
    const page = await context.newPage();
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
    expect(size).toEqual([2, 1]);
  });
});

test.describe("raw file bodies", () => {
  test.use({ appOptions: { open: false, at: null } });

  test("the page writes a photo with raw bytes and reads it back through its address", async ({ context, server }) => {
    const page = await context.newPage();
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
    expect(result.dir).toBe(server.appData);
    expect(result.status).toBe(200);
    expect(result.same, "bytes read back through the photo address").toBe(true);
    // The write was answered, so the file is complete on disk.
    const onDisk = readFileSync(path.join(server.appData, "photos", "foto uji.bin"));
    expect(onDisk).toHaveLength(70000);
    expect(onDisk[0x1234]).toBe((0x1234 * 31 + (0x1234 >> 8)) & 0xff);
  });
});

test.describe("file names through the test server", () => {
  test.use({ appOptions: { open: false, at: null } });

  test("the path header is decoded once, as in the window", async ({ server }) => {
    const appLocalData = 15;
    const options = JSON.stringify({ baseDir: appLocalData });
    const mk = await postCommand(server, "plugin:fs|mkdir", {
      path: "photos",
      options: { baseDir: appLocalData, recursive: true },
    });
    expect(mk.envelope?.ok, mk.text).toBe(true);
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
      expect(await res.json(), name).toEqual({ ok: true, value: null });
      expect([...readFileSync(path.join(server.appData, "photos", name))], name).toEqual([1, 2, 3]);
    }
  });
});

test.describe("process commands", () => {
  // Each test ends its server, so each has one of its own.
  const cases = [
    { command: "plugin:process|exit", args: { code: 3 }, code: 3 },
    { command: "plugin:process|exit", args: {}, code: 0 },
    { command: "plugin:process|restart", args: {}, code: 0 },
  ];
  for (const c of cases) {
    test(`${c.command} ${JSON.stringify(c.args)} replies, then the server ends with ${c.code}`, async ({ newApp }) => {
      const { server } = await newApp({ open: false, at: null });
      let ended = "still running";
      server.exited.then((result) => (ended = result));
      const r = await postCommand(server, c.command, c.args);
      expect(r.status).toBe(200);
      expect(r.envelope).toEqual({ ok: true, value: null });
      await expect.poll(() => ended, { message: "the server's end" }).toEqual({ code: c.code, signal: null });
    });
  }

  test("a bad exit code is refused and the server keeps running", async ({ newApp }) => {
    const { server } = await newApp({ open: false, at: null });
    const r = await postCommand(server, "plugin:process|exit", { code: "3" });
    expect(r.envelope.ok).toBe(false);
    expect(typeof r.envelope.error).toBe("string");
    const again = await postCommand(server, "plugin:fs|rename", {});
    expect(again.status).toBe(200);
    const { code } = await server.stop();
    expect(code, server.stderr()).toBe(0);
  });
});
