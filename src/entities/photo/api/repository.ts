import { db, isSqlite, type DbAdapter } from "@/shared/db";
import { writePhotoFile } from "@/shared/lib/photo-storage";
import { recordRepository } from "@/shared/lib/record-repository";
import { recordStore } from "@/shared/lib/record-store";
import { defineTable } from "@/shared/lib/sql-builder";
import type { NewPhoto, Photo, PhotoModule } from "../model/types";

export const photoTable = defineTable<Photo>("photos", {
  id: "text",
  filename: "text",
  file_path: "text",
  thumbnail_path: "text?",
  mime_type: "text",
  size_bytes: "number",
  width: "number",
  height: "number",
  source_module: "text",
  source_entity_id: "text?",
  caption: "text?",
  tags: "json",
  taken_at: "instant?",
  uploaded_at: "instant",
  uploaded_by: "text?",
  is_compressed: "flag",
});

export const rowToPhoto = photoTable.fromRow;

const photos = recordRepository<Photo, NewPhoto>(photoTable, "photos", "ORDER BY uploaded_at DESC");

/** Latest upload first. */
export const listPhotos = (adapter?: DbAdapter) => photos.list(adapter);

export async function listPhotosByEntity(
  module: PhotoModule,
  entityId: string,
  adapter: DbAdapter = db,
): Promise<Photo[]> {
  return recordStore(adapter).list(photos.kind, { where: { sourceModule: module, sourceEntityId: entityId } });
}

/**
 * Writes the image file first (a data URL becomes photos/<id>.<ext>), then the row with that
 * relative path; the database never holds the image. Without the desktop host there is no
 * file store, so the browser keeps the data URL in the row.
 */
export async function upsertPhoto(
  input: NewPhoto,
  adapter: DbAdapter = db,
  writeFile: typeof writePhotoFile = writePhotoFile,
): Promise<void> {
  const uploadedAt = input.uploadedAt ?? new Date();
  // Two branches on purpose: only the desktop has a photos folder to write the file into.
  if (!isSqlite(adapter)) {
    await photos.upsert({ ...input, uploadedAt }, adapter);
    return;
  }
  const filePath = await writeFile(input.id, input.filePath, input.mimeType);
  await photos.upsert({ ...input, uploadedAt, filePath }, adapter);
}
