import { useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { appendAuditLog, clipUserAgent, type NewAuditLog } from "@/entities/audit-log";
import {
  deleteStock,
  recallStockByBatchNumber,
  useDeleteStock,
  useRecallStockByBatchNumber,
  type RecallResult,
} from "@/entities/ingredient-stock";
import { auditLogId } from "@/shared/lib/ids";

export const STOCK_AUDIT_ENTITY = "ingredient-stock";

export interface AuditDeps {
  append?: (row: NewAuditLog) => Promise<void>;
  now?: () => Date;
  log?: (message: string, error: unknown) => void;
}

/** Writes one audit row; a failure is logged and never fails the action it records. */
export async function writeStockAudit(
  fields: Pick<NewAuditLog, "action" | "entityId" | "notes">,
  deps: AuditDeps = {},
): Promise<void> {
  const now = (deps.now ?? (() => new Date()))();
  const row: NewAuditLog = {
    id: auditLogId({ now: () => now }),
    timestamp: now,
    userId: null,
    action: fields.action,
    entityType: STOCK_AUDIT_ENTITY,
    entityId: fields.entityId,
    beforeData: null,
    afterData: null,
    ipAddress: null,
    userAgent: clipUserAgent(typeof navigator === "undefined" ? undefined : navigator.userAgent),
    notes: fields.notes,
    syncAttempts: 0,
  };
  try {
    await (deps.append ?? appendAuditLog)(row);
  } catch (error) {
    (deps.log ?? ((m, e) => console.error(m, e)))("[audit] failed to log stock change:", error);
  }
}

export interface BulkDeleteResult {
  ok: number;
  total: number;
  deleted: string[];
}

/**
 * Deletes the lots one after the other; a refused delete (a lot in use) is logged and
 * skipped. One audit row records what went, when anything went.
 */
export async function bulkDeleteLots(
  ids: readonly string[],
  deps: AuditDeps & { remove?: (id: string) => Promise<void>; warn?: (...args: unknown[]) => void } = {},
): Promise<BulkDeleteResult> {
  const remove = deps.remove ?? ((id: string) => deleteStock(id));
  const warn = deps.warn ?? ((...args: unknown[]) => console.error(...args));
  const deleted: string[] = [];
  for (const id of ids) {
    try {
      await remove(id);
      deleted.push(id);
    } catch (error) {
      warn("[bulk-delete] failed for", id, error);
    }
  }
  const result = { ok: deleted.length, total: ids.length, deleted };
  if (deleted.length > 0) {
    await writeStockAudit(
      {
        action: "DELETE",
        entityId: null,
        notes: `${result.ok}/${result.total} batch dihapus: ${deleted.join(", ")}`,
      },
      deps,
    );
  }
  return result;
}

/**
 * Recalls every lot carrying the lot number and records it in the audit trail. The reason
 * must already be trimmed and non-empty.
 */
export async function recallLot(
  batchNumber: string,
  reason: string,
  deps: AuditDeps & { recall?: (batchNumber: string, reason: string) => Promise<RecallResult> } = {},
): Promise<RecallResult> {
  const result = await (deps.recall ?? ((b: string, r: string) => recallStockByBatchNumber(b, r)))(batchNumber, reason);
  await writeStockAudit({ action: "UPDATE", entityId: batchNumber, notes: `${reason} · ${result.recalled} lot` }, deps);
  return result;
}

/**
 * The stock screens' bulk delete and recall, through the stock hooks (which refresh the lot
 * lists), each followed by its audit row. The incident screen's recall uses this too.
 */
export function useStockActions() {
  const client = useQueryClient();
  const { mutateAsync: remove } = useDeleteStock();
  const { mutateAsync: recallByNumber } = useRecallStockByBatchNumber();
  const refreshAudit = useCallback(() => client.invalidateQueries({ queryKey: ["audit-log"] }), [client]);
  const bulkDelete = useCallback(
    async (ids: readonly string[]) => {
      const result = await bulkDeleteLots(ids, { remove: (id) => remove(id) });
      await refreshAudit();
      return result;
    },
    [remove, refreshAudit],
  );
  const recall = useCallback(
    async (batchNumber: string, reason: string) => {
      const result = await recallLot(batchNumber, reason, {
        recall: (b, r) => recallByNumber({ batchNumber: b, reason: r }),
      });
      await refreshAudit();
      return result;
    },
    [recallByNumber, refreshAudit],
  );
  return { bulkDelete, recall };
}
