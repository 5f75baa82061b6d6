/** Local-storage keys of the interface. */
export const STORAGE_KEYS = {
  seedSkip: "sorvel.bootstrap.seedSkip",
  syncEnabled: "sorvel.sync.enabled",
  sidebarCollapsed: "sorvel.sidebar.collapsed",
  theme: "sorvel-theme",
  notificationSettings: "sorvel.settings.notifications",
  notificationsRead: "sorvel.notifications.read",
  updateDismissedVersion: "sorvel-update-dismissed-version",
  onboardingCompleted: "sorvel-onboarding-completed",
  setupChecklistDismissed: "sorvel.setupChecklist.dismissed",
  lastAutoBackup: "sorvel-last-auto-backup",
  toolsRecents: "sorvel.tools.recents",
} as const;

export const draftStorageKey = (formId: string) => `sorvel-draft-${formId}`;
