import { auditLogId } from "@/shared/lib/ids";
import { appendAuditLog } from "../api/repository";
import type { NewAuditLog } from "../model/types";
import { auditTargetFor, clipUserAgent } from "./audit-action";

export interface AuditWriterDeps {
  append?: (row: NewAuditLog) => Promise<void>;
  now?: () => Date;
  userAgent?: () => string | undefined;
  log?: (message: string, error: unknown) => void;
  /** Runs after each row is stored, so lists of the trail and the sync counters refresh. */
  onAppended?: () => void;
}

interface MutationLike {
  options: { mutationKey?: readonly unknown[]; meta?: Record<string, unknown> };
}

/**
 * Logs one successful keyed change. Never awaited by the change: a failed insert is logged
 * and dropped so the change itself stays done.
 */
export function writeAuditForMutation(mutation: MutationLike, deps: AuditWriterDeps = {}): void {
  const target = auditTargetFor(mutation.options.mutationKey);
  if (!target) return;
  const now = (deps.now ?? (() => new Date()))();
  const entityId = mutation.options.meta?.entityId;
  const row: NewAuditLog = {
    id: auditLogId({ now: () => now }),
    timestamp: now,
    userId: null,
    action: target.action,
    entityType: target.entityType,
    entityId: typeof entityId === "string" ? entityId : null,
    beforeData: null,
    afterData: null,
    ipAddress: null,
    userAgent: clipUserAgent(
      (deps.userAgent ?? (() => (typeof navigator === "undefined" ? undefined : navigator.userAgent)))(),
    ),
    notes: null,
    syncAttempts: 0,
  };
  const log = deps.log ?? ((message, error) => console.error(message, error));
  try {
    void (deps.append ?? appendAuditLog)(row).then(
      () => deps.onAppended?.(),
      (error: unknown) => log("[audit] failed to log mutation:", error),
    );
  } catch (error) {
    log("[audit] failed to log mutation:", error);
  }
}
