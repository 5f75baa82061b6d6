import "./qc-form.css";

export { QcFormModal, type QcFormModalProps } from "./ui/QcFormModal";
export { CHECKLIST_TYPES, TEMPLATES, type ChecklistTypeInfo } from "./lib/templates";
export {
  CORRECTIVE_ACTION_TEXT,
  QC_FORM_ID,
  buildQcRecord,
  freshItems,
  itemCounts,
  qcFormError,
  type QcFormItem,
  type QcFormValues,
} from "./lib/record";
