export {
  type Incident,
  INCIDENT_STATUSES,
  INCIDENT_TYPES,
  type IncidentStatus,
  type IncidentType,
  type NewIncident,
  SEVERITIES,
  type Severity,
} from "./model/types";
export { SEVERITY_TONE, TYPE_LABEL } from "./model/labels";
export { incidentKeys } from "./model/keys";
export { incidentTable } from "./api/repository";
export { useIncidents, useUpsertIncident } from "./api/queries";
