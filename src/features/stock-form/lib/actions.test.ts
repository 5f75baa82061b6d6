import { describe, expect, it, vi } from "vitest";
import type { NewAuditLog } from "@/entities/audit-log";
import { bulkDeleteLots, recallLot } from "./actions";

const NOW = new Date(2026, 4, 8, 12, 0, 0); // Friday 8 May 2026 12:00 local

describe("bulk delete and recall", () => {
  it("deletes one by one, skips refusals, and audits what went", async () => {
    const appended: NewAuditLog[] = [];
    const warn = vi.fn();
    const result = await bulkDeleteLots(["A", "B", "C"], {
      remove: async (id) => {
        if (id === "B") throw new Error("FOREIGN KEY constraint failed");
      },
      append: async (row) => void appended.push(row),
      warn,
      now: () => NOW,
    });
    expect(result).toEqual({ ok: 2, total: 3, deleted: ["A", "C"] });
    expect(warn).toHaveBeenCalledWith("[bulk-delete] failed for", "B", expect.any(Error));
    expect(appended).toHaveLength(1);
    expect(appended[0]).toMatchObject({
      action: "DELETE",
      entityType: "ingredient-stock",
      entityId: null,
      notes: "2/3 batch dihapus: A, C",
      timestamp: NOW,
    });
  });

  it("writes no audit row when nothing went, and a failed audit write fails nothing", async () => {
    const append = vi.fn(async () => undefined);
    const none = await bulkDeleteLots(["A"], {
      remove: async () => Promise.reject(new Error("no")),
      append,
      warn: () => undefined,
    });
    expect(none.ok).toBe(0);
    expect(append).not.toHaveBeenCalled();

    const log = vi.fn();
    const result = await recallLot("LOT-7", "Kontaminasi", {
      recall: async () => ({ recalled: 2 }),
      append: async () => Promise.reject(new Error("disk full")),
      log,
    });
    expect(result).toEqual({ recalled: 2 });
    expect(log).toHaveBeenCalledWith(expect.stringContaining("[audit]"), expect.any(Error));
  });

  it("audits a recall with the lot number and the count", async () => {
    const appended: NewAuditLog[] = [];
    await recallLot("LOT-7", "Kontaminasi", {
      recall: async () => ({ recalled: 3 }),
      append: async (row) => void appended.push(row),
    });
    expect(appended[0]).toMatchObject({
      action: "UPDATE",
      entityType: "ingredient-stock",
      entityId: "LOT-7",
      notes: "Kontaminasi · 3 lot",
    });
  });

  it("writes nothing when the recall itself fails", async () => {
    const append = vi.fn(async () => undefined);
    await expect(
      recallLot("LOT-7", "x", { recall: async () => Promise.reject(new Error("database is locked")), append }),
    ).rejects.toThrow("database is locked");
    expect(append).not.toHaveBeenCalled();
  });
});
