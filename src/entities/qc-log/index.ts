export * from "./model/types";
export { TYPE_LABEL } from "./model/labels";
export { qcLogKeys } from "./model/keys";
export { parseChecklist } from "./lib/checklist";
export { useQcLogs, useUpsertQcLog } from "./api/queries";
