export { SyncStatusPanel, type SyncStatusPanelProps } from "./ui/SyncStatusPanel";
