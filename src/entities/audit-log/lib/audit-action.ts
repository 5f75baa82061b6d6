import type { AuditAction } from "../model/types";

export interface AuditTarget {
  entityType: string;
  action: AuditAction;
}

/**
 * What a successful keyed change logs: the kind from the key's first element, the action from
 * its second. Unkeyed changes and changes of the audit log itself log nothing.
 */
export function auditTargetFor(mutationKey: readonly unknown[] | undefined): AuditTarget | null {
  const first = mutationKey?.[0];
  const entityType = first === undefined || first === null ? "unknown" : String(first);
  if (entityType === "unknown" || entityType === "audit-log") return null;
  if (!mutationKey || mutationKey.length < 2) return { entityType, action: "UPDATE" };
  const verb = String(mutationKey[1]).toLowerCase();
  if (verb.includes("delete")) return { entityType, action: "DELETE" };
  if (verb.includes("create") || verb.includes("insert")) return { entityType, action: "CREATE" };
  return { entityType, action: "UPDATE" };
}

export const USER_AGENT_MAX = 200;

export function clipUserAgent(ua: string | undefined | null): string | null {
  return ua ? ua.slice(0, USER_AGENT_MAX) : null;
}
