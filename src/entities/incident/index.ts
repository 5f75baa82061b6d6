export * from "./model/types";
export { SEVERITY_TONE, TYPE_LABEL } from "./model/labels";
export { incidentKeys } from "./model/keys";
export { useIncidents, useUpsertIncident } from "./api/queries";
