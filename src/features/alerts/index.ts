export {
  ARRIVED_STATUSES,
  CLOSED_INCIDENT_STATUSES,
  HOLDING_STATUSES,
  OPEN_STOCK_STATUSES,
  bellCount,
  isColdArrival,
  startOfLocalDay,
  type BellRecords,
  type NotifCount,
} from "./model";
export { useNotifCount } from "./useNotifCount";
