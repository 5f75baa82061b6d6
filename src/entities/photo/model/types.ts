import type { NewRecord } from "@/shared/lib/record-repository";

export const PHOTO_MODULES = [
  "STOCK_IN",
  "PRODUCTION",
  "DISTRIBUTION",
  "QC_DAILY",
  "SAMPLE_BANK",
  "INCIDENT",
  "STAFF",
  "RECIPE",
  "GENERAL",
] as const;
export type PhotoModule = (typeof PHOTO_MODULES)[number];

/** Photographic evidence attached to a record; the image itself is a file, never a column. */
export interface Photo {
  id: string;
  /** The picked file's name. */
  filename: string;
  /** "photos/<id>.<ext>" relative to the local data folder (older rows may hold a data URL). */
  filePath: string;
  thumbnailPath: string | null;
  mimeType: string;
  sizeBytes: number;
  width: number | null;
  height: number | null;
  sourceModule: PhotoModule;
  sourceEntityId: string | null;
  caption: string | null;
  /** JSON array of strings. */
  tags: string | null;
  takenAt: Date | null;
  uploadedAt: Date;
  uploadedBy: string | null;
  isCompressed: boolean;
}

/** `uploadedAt` is now when not given; `filePath` may be a data URL to be written as a file. */
export type NewPhoto = NewRecord<Photo, "uploadedAt">;
