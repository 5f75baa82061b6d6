export { SppgFormModal, type SppgFormModalProps } from "./ui/SppgFormModal";
export { SPPG_FORM_ID, buildSppgRecord, sppgFormDefaults, sppgFormSchema, type SppgFormValues } from "./model";
