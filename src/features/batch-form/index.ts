export { BatchFormModal, BATCH_FORM_ID } from "./ui/BatchFormModal";
export type { BatchFormModalProps } from "./ui/BatchFormModal";
export { buildBatchRecord, parseTriBool, validateBatchForm } from "./model";
