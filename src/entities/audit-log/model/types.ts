export const AUDIT_ACTIONS = ["CREATE", "UPDATE", "DELETE", "LOGIN", "EXPORT", "IMPORT", "BACKUP", "RESTORE"] as const;
export type AuditAction = (typeof AUDIT_ACTIONS)[number];

export interface AuditLog {
  id: string;
  timestamp: Date;
  userId: string | null;
  action: AuditAction;
  entityType: string;
  entityId: string | null;
  beforeData: string | null;
  afterData: string | null;
  ipAddress: string | null;
  userAgent: string | null;
  notes: string | null;
  syncedAt: Date | null;
  syncAttempts: number;
  lastSyncError: string | null;
}

export type NewAuditLog = Omit<AuditLog, "timestamp" | "syncedAt" | "syncAttempts" | "lastSyncError"> &
  Partial<Pick<AuditLog, "timestamp" | "syncedAt" | "syncAttempts" | "lastSyncError">>;

export const auditKeys = {
  all: ["audit-log"] as const,
  recent: (limit: number) => ["audit-log", "recent", limit] as const,
};
