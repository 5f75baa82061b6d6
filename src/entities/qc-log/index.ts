export {
  type ChecklistItem,
  type NewQcLog,
  type NewQcLogPhoto,
  QC_LOG_TYPES,
  type QcLog,
  type QcLogPhoto,
  type QcLogType,
} from "./model/types";
export { TYPE_LABEL } from "./model/labels";
export { qcLogKeys } from "./model/keys";
export { parseChecklist } from "./lib/checklist";
export { qcLogTable } from "./api/repository";
export { qcLogPhotoTable } from "./api/qc-log-photo-table";
export { useQcLogs, useUpsertQcLog } from "./api/queries";
