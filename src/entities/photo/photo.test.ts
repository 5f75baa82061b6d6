import "fake-indexeddb/auto";
import { existsSync, mkdirSync, readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { db, type HostBridge } from "@/shared/db";
import { writePhotoFile } from "@/shared/lib/photo-storage";
import { bridgeOver, clearKitchen, photoFixture } from "@/test-support/kitchen-fixtures";
import { clearBrowserStore, startRealDb, type RealDb } from "@/test-support/master-record-fixtures";
import { realHostAvailable } from "@/test-support/real-host";
import { listPhotos, listPhotosByEntity, upsertPhoto } from "./api/repository";

const JPEG = Uint8Array.from([0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10]);
const DATA_URL = `data:image/jpeg;base64,${Buffer.from(JPEG).toString("base64")}`;
const T1 = new Date(2026, 4, 12, 8);

describe.skipIf(!realHostAvailable())("photos on the real host", () => {
  let real: RealDb;
  let bridge: HostBridge;
  let root: string;
  let write: typeof writePhotoFile;
  beforeAll(async () => {
    real = await startRealDb();
    bridge = bridgeOver(real.host);
    root = (await real.host.invoke("plugin:path|resolve_directory", { directory: 15 })) as string;
    write = vi.fn((id: string, value: string, mime: string) => writePhotoFile(id, value, mime, bridge));
  });
  afterAll(async () => real?.stop());
  beforeEach(async () => {
    await clearKitchen(real);
    rmSync(join(root, "photos"), { recursive: true, force: true });
    mkdirSync(join(root, "photos"), { recursive: true });
    vi.mocked(write).mockClear();
  });

  const fileOf = (path: string) => new Uint8Array(readFileSync(join(root, path)));

  it("writes the file, then the row with its relative path; a later save keeps the path", async () => {
    await upsertPhoto(photoFixture("IMG-1", { filePath: DATA_URL, uploadedAt: T1 }), real.sql, write);
    expect(fileOf("photos/IMG-1.jpg")).toEqual(JPEG);
    const [row] = await real.rows("SELECT file_path, uploaded_at FROM photos");
    expect(row).toEqual({ file_path: "photos/IMG-1.jpg", uploaded_at: T1.getTime() / 1000 });

    rmSync(join(root, "photos/IMG-1.jpg"));
    await upsertPhoto(photoFixture("IMG-1", { caption: "Holding 70°C", uploadedAt: T1 }), real.sql, write);
    expect(existsSync(join(root, "photos/IMG-1.jpg"))).toBe(false);
    expect((await listPhotos(real.sql))[0]).toMatchObject({ filePath: "photos/IMG-1.jpg", caption: "Holding 70°C" });
  });

  it("writes no row when the file cannot be written", async () => {
    const refused = vi.fn(async () => {
      throw new Error("forbidden path: photos/IMG-2.jpg");
    });
    await expect(upsertPhoto(photoFixture("IMG-2", { filePath: DATA_URL }), real.sql, refused)).rejects.toThrow(
      "forbidden path",
    );
    expect(await real.rows("SELECT COUNT(*) AS n FROM photos")).toEqual([{ n: 0 }]);
  });

  it("stamps the upload time when none is given, and lists a record's photos latest first", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    try {
      vi.setSystemTime(T1);
      await upsertPhoto(photoFixture("IMG-A"), real.sql, write);
      vi.setSystemTime(new Date(2026, 4, 12, 9));
      await upsertPhoto(photoFixture("IMG-B"), real.sql, write);
      await upsertPhoto(photoFixture("IMG-C", { sourceEntityId: "B-2" }), real.sql, write);
      await upsertPhoto(photoFixture("IMG-D", { sourceModule: "QC_DAILY" }), real.sql, write);
    } finally {
      vi.useRealTimers();
    }
    const photos = await listPhotosByEntity("PRODUCTION", "B-1", real.sql);
    expect(photos.map((p) => [p.id, p.uploadedAt])).toEqual([
      ["IMG-B", new Date(2026, 4, 12, 9)],
      ["IMG-A", T1],
    ]);
    expect(write).toHaveBeenCalledTimes(4);
  });
});

describe("photos in the browser store", () => {
  beforeEach(() => clearBrowserStore());

  it("keeps the data URL in the row, as there is no file store", async () => {
    const write = vi.fn(writePhotoFile);
    await upsertPhoto(photoFixture("IMG-1", { filePath: DATA_URL, uploadedAt: T1 }), db, write);
    expect(write).not.toHaveBeenCalled();
    expect((await listPhotosByEntity("PRODUCTION", "B-1", db)).map((p) => p.filePath)).toEqual([DATA_URL]);
  });
});
