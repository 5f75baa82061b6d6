export { BatchFormModal, BATCH_FORM_ID } from "./BatchFormModal";
export type { BatchFormModalProps } from "./BatchFormModal";
export { buildBatchRecord, parseTriBool, validateBatchForm } from "./model";
