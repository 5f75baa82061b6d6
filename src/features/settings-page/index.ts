export { SETTINGS_HEADER, SettingsPage, TABS, type SettingsTab } from "./ui/SettingsPage";
export { ToggleButton } from "./ui/parts";
export { INTEGRATIONS, type Integration, type IntegrationStatus } from "./ui/IntegrationsTab";
export {
  DEFAULT_RULES,
  mergeStoredRules,
  sevPill,
  useNotifRules,
  type ChannelKey,
  type NotifRule,
  type Sev,
} from "./lib/notif-rules";
export { computeCcpRows, useCcpLive, type CcpInputs, type CcpRow } from "./lib/ccp";
export { avatarColor, initials } from "./lib/avatar";
export { buildPrintSettings, sampleLabel, type PrintSetting } from "./lib/print";
