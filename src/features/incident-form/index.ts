export { IncidentFormModal, type IncidentFormModalProps } from "./ui/IncidentFormModal";
export {
  FORM_STATUS_LABEL,
  INCIDENT_FORM_ID,
  buildIncidentRecord,
  incidentFormDefaults,
  incidentFormSchema,
  type IncidentFormValues,
} from "./model";
