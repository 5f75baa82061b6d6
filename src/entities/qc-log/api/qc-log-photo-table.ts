import { defineTable } from "@/shared/lib/sql-builder";
import type { QcLogPhoto } from "../model/types";

/** No screen reads or writes qc_log_photos; backup and restore carry it through this list. */
export const qcLogPhotoTable = defineTable<QcLogPhoto>("qc_log_photos", {
  id: "text",
  qc_log_id: "text",
  photo_url: "text",
  item_reference: "text",
  caption: "text",
});
