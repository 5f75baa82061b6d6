import { browserStore, db, isSqlite, storeTable, type DbAdapter } from "@/shared/db";
import { writePhotoFile } from "@/shared/lib/photo-storage";
import { defineTable } from "@/shared/lib/sql-builder";
import { orderRecords, upsertStoreRecord } from "@/shared/lib/store-records";
import type { NewPhoto, Photo, PhotoModule } from "../model/types";

export const photoTable = defineTable<Photo>(
  "photos",
  {
    id: "text",
    filename: "text",
    file_path: "text",
    thumbnail_path: "text",
    mime_type: "text",
    size_bytes: "number",
    width: "number",
    height: "number",
    source_module: "text",
    source_entity_id: "text",
    caption: "text",
    tags: "json",
    taken_at: "instant?",
    uploaded_at: "instant",
    uploaded_by: "text",
    is_compressed: "flag",
  },
  { order: "ORDER BY uploaded_at DESC" },
);

export const rowToPhoto = photoTable.fromRow;

type Stored = Photo & { [key: string]: unknown };
const photos = () => storeTable<Stored>(browserStore, "photos");

export async function listPhotos(adapter: DbAdapter = db): Promise<Photo[]> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(photoTable.sql.list());
    return rows.map(rowToPhoto);
  }
  return orderRecords(await photos().toArray(), "uploadedAt", "DESC");
}

export async function listPhotosByEntity(
  module: PhotoModule,
  entityId: string,
  adapter: DbAdapter = db,
): Promise<Photo[]> {
  if (isSqlite(adapter)) {
    const rows = await adapter.select(
      photoTable.sql.list("WHERE source_module = $1 AND source_entity_id = $2 ORDER BY uploaded_at DESC"),
      [module, entityId],
    );
    return rows.map(rowToPhoto);
  }
  const found = await photos().where("[sourceModule+sourceEntityId]").equals([module, entityId]).toArray();
  return orderRecords(found, "uploadedAt", "DESC");
}

/**
 * Writes the image file first (a data URL becomes photos/<id>.<ext>), then the row with that
 * relative path. Without the desktop host there is no file store, so the browser keeps the
 * data URL in the row.
 */
export async function upsertPhoto(
  input: NewPhoto,
  adapter: DbAdapter = db,
  writeFile: typeof writePhotoFile = writePhotoFile,
): Promise<void> {
  const uploadedAt = input.uploadedAt ?? new Date();
  if (isSqlite(adapter)) {
    const filePath = await writeFile(input.id, input.filePath, input.mimeType);
    await adapter.execute(photoTable.sql.upsert, photoTable.upsertParams({ ...input, uploadedAt, filePath }));
    return;
  }
  await upsertStoreRecord(browserStore, "photos", photoTable, { ...input, uploadedAt });
}
