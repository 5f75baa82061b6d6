import type { NewPhoto, PhotoModule } from "@/entities/photo";
import { photoId } from "@/shared/lib/ids";

export const MAX_PHOTO_MB = 5;
export const MAX_PHOTO_BYTES = MAX_PHOTO_MB * 1024 * 1024;
export const MAX_SIDE = 1600;
export const JPEG_QUALITY = 0.85;
const JPEG_PREFIX = "data:image/jpeg;base64,";

/** The dialog's processed picture. */
export interface Preview {
  dataUrl: string;
  width: number;
  height: number;
  sizeBytes: number;
}

/** The refusal of a picked file, or null: the size (of the original) is checked before the type. */
export function fileRefusal(file: Pick<File, "size" | "type">): string | null {
  if (file.size > MAX_PHOTO_BYTES) {
    return `Foto terlalu besar (maksimal ${MAX_PHOTO_MB} MB). Pilih foto yang lebih kecil.`;
  }
  if (!file.type.startsWith("image/")) return "File harus berupa gambar";
  return null;
}

/** Output size: the longest side at most 1600 px, never enlarged. */
export function scaledSize(width: number, height: number): { width: number; height: number } {
  const ratio = Math.min(1, MAX_SIDE / Math.max(width, height));
  return { width: Math.round(width * ratio), height: Math.round(height * ratio) };
}

/** The JPEG's byte size from its base64 data URL. */
export function jpegSizeBytes(dataUrl: string): number {
  return Math.round(((dataUrl.length - JPEG_PREFIX.length) * 3) / 4);
}

/** The drawing surface, replaceable in tests. */
export interface CanvasLike {
  width: number;
  height: number;
  getContext(
    kind: "2d",
  ): { drawImage(source: CanvasImageSource, x: number, y: number, w: number, h: number): void } | null;
  toDataURL(type: string, quality: number): string;
}

export type CanvasFactory = () => CanvasLike;

const browserCanvas: CanvasFactory = () => document.createElement("canvas") as unknown as CanvasLike;

/**
 * Draws the source scaled down onto a canvas and exports a JPEG. A canvas that hands back
 * anything but a JPEG (an old engine falls back to PNG) fails, so no other bytes are ever
 * stored as "image/jpeg".
 */
export function shrinkToJpeg(
  source: CanvasImageSource,
  width: number,
  height: number,
  makeCanvas: CanvasFactory = browserCanvas,
): Preview {
  if (!width || !height) throw new Error(`Video belum siap (videoWidth=${width})`);
  const size = scaledSize(width, height);
  const canvas = makeCanvas();
  canvas.width = size.width;
  canvas.height = size.height;
  const ctx = canvas.getContext("2d");
  if (!ctx) throw new Error("Browser tidak dukung canvas 2d");
  ctx.drawImage(source, 0, 0, size.width, size.height);
  const dataUrl = canvas.toDataURL("image/jpeg", JPEG_QUALITY);
  if (!dataUrl.startsWith("data:image/jpeg")) throw new Error("Browser tidak bisa membuat JPEG");
  return { dataUrl, ...size, sizeBytes: jpegSizeBytes(dataUrl) };
}

/** Comma-separated tags as a JSON text array; null when none is left after trimming. */
export function tagsJson(text: string): string | null {
  const items = text
    .split(",")
    .map((t) => t.trim())
    .filter((t) => t !== "");
  return items.length > 0 ? JSON.stringify(items) : null;
}

const trimmedOrNull = (text: string) => {
  const t = text.trim();
  return t === "" ? null : t;
};

export interface PhotoFields {
  module: PhotoModule;
  entityId: string;
  uploadedBy: string;
  tags: string;
  caption: string;
}

/** The row to save: a picked file keeps its name and time, a camera shot is named by the save. */
export function buildPhotoRecord(
  preview: Preview,
  source: { fileName: string; lastModified?: number } | null,
  fields: PhotoFields,
  now: Date = new Date(),
  makeId: () => string = () => photoId({ now: () => now }),
): NewPhoto {
  const lastModified = source?.lastModified;
  return {
    id: makeId(),
    filename: source ? source.fileName : `camera-${now.getTime()}.jpg`,
    filePath: preview.dataUrl,
    thumbnailPath: null,
    mimeType: "image/jpeg",
    sizeBytes: preview.sizeBytes,
    width: preview.width,
    height: preview.height,
    sourceModule: fields.module,
    sourceEntityId: trimmedOrNull(fields.entityId),
    caption: trimmedOrNull(fields.caption),
    tags: tagsJson(fields.tags),
    takenAt: lastModified ? new Date(lastModified) : now,
    uploadedAt: now,
    uploadedBy: trimmedOrNull(fields.uploadedBy),
    isCompressed: true,
  };
}

/** The preview badge: "1600×1200 · 245 KB". */
export function sizeBadge(p: Pick<Preview, "width" | "height" | "sizeBytes">): string {
  return `${p.width}×${p.height} · ${Math.round(p.sizeBytes / 1024)} KB`;
}

export type CameraFailure = "denied" | "missing" | "other";

/** Sorts a camera request failure by its name and message. */
export function cameraFailure(err: unknown): CameraFailure {
  const text = String(err).toLowerCase();
  if (text.includes("notallowed") || text.includes("permission") || text.includes("securityerror")) return "denied";
  if (text.includes("notfound") || text.includes("devicesnotfound") || text.includes("overconstrained")) {
    return "missing";
  }
  return "other";
}

export function stopStream(stream: MediaStream | null | undefined): void {
  if (!stream) return;
  for (const track of stream.getTracks()) track.stop();
}
