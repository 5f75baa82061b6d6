export {
  CHECK_INTERVAL_MS,
  INITIAL_DELAY_MS,
  applyUpdaterEvent,
  progressPercent,
  progressText,
  type UpdateState,
} from "./model";
export { createUpdateChecker, type CheckerView, type UpdateCheckerController } from "./checker";
export { useManualUpdateCheck } from "./useManualUpdateCheck";
export { UpdateCheckCard } from "./UpdateCheckCard";
