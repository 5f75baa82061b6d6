import { existsSync, readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { HostBridge } from "@/shared/db";
import { bridgeOver } from "@/test-support/kitchen-fixtures";
import { realHostAvailable, startRealHost, type RealHost } from "@/test-support/real-host";
import { initPhotoStorage, photoSrc, resetPhotoStorage, writePhotoFile } from "./photo-storage";

type Handler = (args: unknown) => unknown;

function fakeBridge(root: string, handlers: Record<string, Handler> = {}) {
  const calls: string[] = [];
  const bridge: HostBridge = {
    convertFileSrc: (abs) => `sorvel://photo/${abs}`,
    invoke: vi.fn(async (cmd: string, args?: unknown) => {
      calls.push(cmd);
      const handler = handlers[cmd];
      if (handler) return handler(args);
      if (cmd === "plugin:path|resolve_directory") return root;
      if (cmd === "plugin:fs|exists") return true;
      throw `command ${cmd} not allowed`;
    }),
  };
  return { bridge, calls };
}

afterEach(() => resetPhotoStorage());

describe("photoSrc", () => {
  const UNCHANGED = [
    "",
    "data:image/png;base64,iVBORw0KGgo=",
    "blob:http://localhost/1f2e",
    "http://x/a.jpg",
    "https://x/a.jpg",
  ];

  it.each(UNCHANGED)("returns %j unchanged, before and after start-up", async (value) => {
    expect(photoSrc(value)).toBe(value);
    await initPhotoStorage(fakeBridge("/data").bridge);
    expect(photoSrc(value)).toBe(value);
  });

  it("returns a stored path unchanged until start-up has found the folder", () => {
    expect(photoSrc("photos/IMG-1.jpg")).toBe("photos/IMG-1.jpg");
  });

  it.each([
    [
      "/home/a/.local/share/id.sorvel.dashboard",
      "photos/IMG-1.jpg",
      "/home/a/.local/share/id.sorvel.dashboard/photos/IMG-1.jpg",
    ],
    ["/data/", "photos/IMG-1.jpg", "/data/photos/IMG-1.jpg"],
    ["/data", "//photos/IMG-1.jpg", "/data/photos/IMG-1.jpg"],
    [
      "C:\\Users\\A\\AppData\\Local\\id.sorvel.dashboard\\",
      "photos/IMG-1.jpg",
      "C:\\Users\\A\\AppData\\Local\\id.sorvel.dashboard\\photos\\IMG-1.jpg",
    ],
    ["C:\\data", "\\photos/IMG-1.jpg", "C:\\data\\photos\\IMG-1.jpg"],
  ])("joins %s and %s", async (root, stored, joined) => {
    await initPhotoStorage(fakeBridge(root).bridge);
    expect(photoSrc(stored)).toBe(`sorvel://photo/${joined}`);
  });
});

describe("initPhotoStorage", () => {
  it.each<[string, Record<string, Handler>, boolean]>([
    ["the folder exists", {}, false],
    ["the folder is missing", { "plugin:fs|exists": () => false, "plugin:fs|mkdir": () => null }, true],
    [
      "the existence test fails",
      { "plugin:fs|exists": () => Promise.reject("denied"), "plugin:fs|mkdir": () => null },
      true,
    ],
    [
      "creating the folder fails",
      { "plugin:fs|exists": () => false, "plugin:fs|mkdir": () => Promise.reject("read-only") },
      true,
    ],
  ])("is ready when %s", async (_name, handlers, creates) => {
    const { bridge, calls } = fakeBridge("/data", handlers);
    await initPhotoStorage(bridge);
    expect(calls.includes("plugin:fs|mkdir")).toBe(creates);
    expect(photoSrc("photos/a.png")).toBe("sorvel://photo//data/photos/a.png");
    // Idempotent: a second call asks the host nothing.
    const before = calls.length;
    await initPhotoStorage(bridge);
    expect(calls.length).toBe(before);
  });

  it("throws when the folder's path cannot be had, and stays not ready", async () => {
    const { bridge } = fakeBridge("/data", { "plugin:path|resolve_directory": () => Promise.reject("unknown path") });
    await expect(initPhotoStorage(bridge)).rejects.toThrow("unknown path");
    expect(photoSrc("photos/a.png")).toBe("photos/a.png");
  });
});

const BYTES = Uint8Array.from([0xff, 0xd8, 0xff, 0x00, 0x0a, 0x0d, 0x80, 0x7f, 0x00, 0xd9]);
const dataUrl = (mime: string) => `data:${mime};base64,${Buffer.from(BYTES).toString("base64")}`;

describe.skipIf(!realHostAvailable())("photo files through the real host", () => {
  let host: RealHost;
  let bridge: HostBridge;
  let root: string;
  beforeAll(async () => {
    host = await startRealHost();
    bridge = bridgeOver(host);
    root = (await host.invoke("plugin:path|resolve_directory", { directory: 15 })) as string;
  });
  afterAll(async () => host?.stop());
  beforeEach(async () => {
    rmSync(join(root, "photos"), { recursive: true, force: true });
    await initPhotoStorage(bridge);
  });

  it.each([
    ["image/jpeg", "jpg"],
    ["image/jpg", "jpg"],
    ["image/png", "png"],
    ["image/webp", "webp"],
    ["image/gif", "gif"],
    ["image/svg+xml", "bin"],
    ["image/JPEG", "bin"],
    ["", "bin"],
  ])("writes %j byte-exact as photos/<id>.%s and serves it back", async (mime, ext) => {
    const path = await writePhotoFile("IMG-K1-AB12", dataUrl(mime), mime, bridge);
    expect(path).toBe(`photos/IMG-K1-AB12.${ext}`);
    expect(new Uint8Array(readFileSync(join(root, path)))).toEqual(BYTES);
    // The page carries the token as a cookie; a test sends it as the header.
    const served = await fetch(photoSrc(path), { headers: { "X-Sorvel-Token": host.token } });
    expect(new Uint8Array(await served.arrayBuffer())).toEqual(BYTES);
  });

  it("replaces an existing file under the same name", async () => {
    await writePhotoFile("IMG-2", "data:image/png;base64,AAAA", "image/png", bridge);
    await writePhotoFile("IMG-2", dataUrl("image/png"), "image/png", bridge);
    expect(new Uint8Array(readFileSync(join(root, "photos/IMG-2.png")))).toEqual(BYTES);
  });

  it("returns a stored path unchanged without writing", async () => {
    expect(await writePhotoFile("IMG-3", "photos/IMG-3.jpg", "image/jpeg", bridge)).toBe("photos/IMG-3.jpg");
    expect(existsSync(join(root, "photos/IMG-3.jpg"))).toBe(false);
  });

  it.each([
    ["text that is not Base64", "IMG-5", "data:image/jpeg;base64,@@@@", /Base64/],
    ["a data URL without a comma, decoded whole", "IMG-5", "data:", /Base64/],
    ["an id that leaves the folder", "../backups/x", dataUrl("image/jpeg"), /ID foto tidak valid/],
    ["an id with a separator", "a/b", dataUrl("image/jpeg"), /ID foto tidak valid/],
  ])("refuses %s and writes nothing", async (_name, id, value, error) => {
    await expect(writePhotoFile(id, value, "image/jpeg", bridge)).rejects.toThrow(error);
    expect(existsSync(join(root, "photos/IMG-5.jpg"))).toBe(false);
    expect(existsSync(join(root, "backups/x.jpg"))).toBe(false);
  });
});
