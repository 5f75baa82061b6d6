import { describe, expect, it } from "vitest";
import type { PhotoModule } from "@/entities/photo";
import {
  MAX_PHOTO_BYTES,
  buildPhotoRecord,
  cameraFailure,
  fileRefusal,
  jpegSizeBytes,
  shrinkToJpeg,
  sizeBadge,
  tagsJson,
  type CanvasLike,
} from "./lib/photo";

/** A canvas that records what is drawn and exports the given data URL. */
function fakeCanvas(dataUrl = "data:image/jpeg;base64,AAAA", ctx = true) {
  const drawn: number[][] = [];
  const canvas: CanvasLike & { drawn: number[][] } = {
    width: 0,
    height: 0,
    drawn,
    getContext: () => (ctx ? { drawImage: (_s, x, y, w, h) => void drawn.push([x, y, w, h]) } : null),
    toDataURL: () => dataUrl,
  };
  return canvas;
}
const SOURCE = {} as CanvasImageSource;

describe("shrinking a picture", () => {
  const sizes: [string, number, number, number, number][] = [
    ["landscape 4000×3000", 4000, 3000, 1600, 1200],
    ["portrait 3000×4000", 3000, 4000, 1200, 1600],
    ["small 800×600 keeps its size", 800, 600, 800, 600],
    ["odd ratio rounds the sides", 3001, 1999, 1600, 1066],
    ["exactly 1600 wide", 1600, 900, 1600, 900],
  ];
  it.each(sizes)("%s", (_name, w, h, outW, outH) => {
    const canvas = fakeCanvas();
    const preview = shrinkToJpeg(SOURCE, w, h, () => canvas);
    expect([preview.width, preview.height]).toEqual([outW, outH]);
    expect([canvas.width, canvas.height]).toEqual([outW, outH]);
    expect(canvas.drawn).toEqual([[0, 0, outW, outH]]);
  });

  it("measures the JPEG from its base64 text", () => {
    const body = "A".repeat(1000);
    expect(jpegSizeBytes(`data:image/jpeg;base64,${body}`)).toBe(750);
    expect(jpegSizeBytes("data:image/jpeg;base64,AAAAAB")).toBe(5); // 4.5 rounds up
    expect(sizeBadge({ width: 1600, height: 1200, sizeBytes: 250_000 })).toBe("1600×1200 · 244 KB");
  });

  it("fails instead of storing anything that is not a JPEG", () => {
    const png = fakeCanvas("data:image/png;base64,iVBORw0KGgo=");
    expect(() => shrinkToJpeg(SOURCE, 100, 100, () => png)).toThrow();
    expect(() => shrinkToJpeg(SOURCE, 100, 100, () => fakeCanvas(undefined, false))).toThrow(
      "Browser tidak dukung canvas 2d",
    );
    expect(() => shrinkToJpeg(SOURCE, 0, 480, () => fakeCanvas())).toThrow("Video belum siap (videoWidth=0)");
  });
});

describe("choosing a file", () => {
  const cases: [string, number, string, string | null][] = [
    ["a 6 MB JPEG", 6 * 1024 * 1024, "image/jpeg", "Foto terlalu besar (maksimal 5 MB). Pilih foto yang lebih kecil."],
    [
      "a 6 MB PDF is refused for its size first",
      6 * 1024 * 1024,
      "application/pdf",
      "Foto terlalu besar (maksimal 5 MB). Pilih foto yang lebih kecil.",
    ],
    ["exactly 5 MiB", MAX_PHOTO_BYTES, "image/png", null],
    ["a PDF", 1000, "application/pdf", "File harus berupa gambar"],
    ["a file without a type", 1000, "", "File harus berupa gambar"],
  ];
  it.each(cases)("%s", (_name, size, type, refusal) => {
    expect(fileRefusal({ size, type })).toBe(refusal);
  });
});

describe("the photo record", () => {
  const preview = { dataUrl: "data:image/jpeg;base64,AAAA", width: 1600, height: 1200, sizeBytes: 3 };
  const fields = {
    module: "STOCK_IN" as PhotoModule,
    entityId: "  STK-001 ",
    uploadedBy: "  ",
    tags: "ccp-3, , suhu ",
    caption: "  Karung utuh  ",
  };
  const NOW = new Date(2026, 4, 8, 12, 0, 0, 123);

  it("keeps a picked file's name and time, always as JPEG", () => {
    const lastModified = new Date(2026, 4, 7, 9).getTime();
    const record = buildPhotoRecord(preview, { fileName: "karung.png", lastModified }, fields, NOW, () => "IMG-1");
    expect(record).toEqual({
      id: "IMG-1",
      filename: "karung.png",
      filePath: preview.dataUrl,
      thumbnailPath: null,
      mimeType: "image/jpeg",
      sizeBytes: 3,
      width: 1600,
      height: 1200,
      sourceModule: "STOCK_IN",
      sourceEntityId: "STK-001",
      caption: "Karung utuh",
      tags: '["ccp-3","suhu"]',
      takenAt: new Date(lastModified),
      uploadedAt: NOW,
      uploadedBy: null,
      isCompressed: true,
    });
  });

  it("names a camera shot by the time of saving and takes now as its time", () => {
    const record = buildPhotoRecord(preview, null, { ...fields, entityId: "", caption: "", tags: "" }, NOW);
    expect(record.filename).toBe(`camera-${NOW.getTime()}.jpg`);
    expect(record.takenAt).toEqual(NOW);
    expect(record.id).toMatch(/^IMG-[0-9A-Z]+-[0-9A-Z]{1,4}$/);
    expect([record.sourceEntityId, record.caption, record.tags]).toEqual([null, null, null]);
  });

  it("splits tags at commas", () => {
    expect(tagsJson("a,b , c")).toBe('["a","b","c"]');
    expect(tagsJson(" , ,")).toBeNull();
    expect(tagsJson("")).toBeNull();
  });

  it("sorts camera failures", () => {
    expect(cameraFailure("NotAllowedError: Permission denied")).toBe("denied");
    expect(cameraFailure("NotFoundError: Requested device not found")).toBe("missing");
    expect(cameraFailure("NotReadableError: Could not start video source")).toBe("other");
  });
});
