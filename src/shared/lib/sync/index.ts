export {
  createMockBackend,
  syncBatchToBackend,
  SIMULATED_ERRORS,
  SIMULATED_FAILURE_RATE,
  SIMULATED_PARTIAL_RATE,
  SIMULATED_DELAY_MIN_MS,
  SIMULATED_DELAY_MAX_MS,
  type MockBackendDeps,
  type SendBatch,
  type SyncEntry,
  type SyncResult,
} from "./mock-backend";
export { createSyncSwitch, syncSwitch, isSyncEnabled, setSyncEnabled, type SyncSwitch } from "./switch";
export { isBrowserOnline, useOnlineStatus } from "./online";
