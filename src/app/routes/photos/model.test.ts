import { describe, expect, it } from "vitest";
import type { Photo } from "@/entities/photo";
import { chipCounts, filterPhotos, groupByDay, parseTags } from "./model";

describe("gallery", () => {
  let n = 0;
  const photo = (uploadedAt: Date, patch: Partial<Photo> = {}): Photo => ({
    id: `IMG-${++n}`,
    filename: `foto-${n}.jpg`,
    filePath: `photos/IMG-${n}.jpg`,
    thumbnailPath: null,
    mimeType: "image/jpeg",
    sizeBytes: 1,
    width: 1,
    height: 1,
    sourceModule: "GENERAL",
    sourceEntityId: null,
    caption: null,
    tags: null,
    takenAt: null,
    uploadedAt,
    uploadedBy: null,
    isCompressed: true,
    ...patch,
  });

  it("groups by local day, newest day first, keeping the order inside a day", () => {
    const photos = [
      photo(new Date(2026, 4, 8, 0, 1)),
      photo(new Date(2026, 4, 7, 23, 59)),
      photo(new Date(2026, 4, 7, 8, 0)),
      photo(new Date(2026, 4, 6, 6, 30)), // 23:30 UTC on the 5th
    ];
    const groups = groupByDay(photos);
    expect(groups.map((g) => [g.key, g.photos.map((p) => p.id)])).toEqual([
      ["2026-05-08", [photos[0].id]],
      ["2026-05-07", [photos[1].id, photos[2].id]],
      ["2026-05-06", [photos[3].id]],
    ]);
  });

  it("filters by chip and search while the chips count every photo", () => {
    const photos = [
      photo(new Date(2026, 4, 8), { sourceModule: "STOCK_IN", sourceEntityId: "STK-001" }),
      photo(new Date(2026, 4, 8), { sourceModule: "INCIDENT", sourceEntityId: "INC-STK-001" }),
      photo(new Date(2026, 4, 8), { sourceModule: "STOCK_IN", caption: "Karung Beras" }),
    ];
    expect(filterPhotos(photos, "ALL", " stk-0").map((p) => p.sourceModule)).toEqual(["STOCK_IN", "INCIDENT"]);
    expect(filterPhotos(photos, "QC_DAILY", "stk-0")).toEqual([]);
    expect(filterPhotos(photos, "STOCK_IN", "beras")).toEqual([photos[2]]);
    expect(filterPhotos(photos, "ALL", photos[1].filename.toUpperCase())).toEqual([photos[1]]);
    const counts = chipCounts(photos);
    expect(counts).toMatchObject({ ALL: 3, STOCK_IN: 2, INCIDENT: 1, GENERAL: 0, RECIPE: 0 });
    expect(Object.keys(counts)).toHaveLength(10);
  });

  it("reads tags only from a JSON array of texts", () => {
    expect(parseTags('["ccp-3","suhu"]')).toEqual(["ccp-3", "suhu"]);
    expect(parseTags("ccp-3, suhu")).toEqual([]);
    expect(parseTags('["a", 1]')).toEqual([]);
    expect(parseTags('{"a":1}')).toEqual([]);
    expect(parseTags(null)).toEqual([]);
  });
});
