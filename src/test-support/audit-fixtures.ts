// Test-only: audit rows as the writer makes them, an UPDATE of a recipe with nothing else known.
import type { NewAuditLog } from "@/entities/audit-log";

export function auditFixture(id: string, timestamp: Date, over: Partial<NewAuditLog> = {}): NewAuditLog {
  return {
    id,
    timestamp,
    userId: null,
    action: "UPDATE",
    entityType: "recipe",
    entityId: null,
    beforeData: null,
    afterData: null,
    ipAddress: null,
    userAgent: null,
    notes: null,
    ...over,
  };
}
