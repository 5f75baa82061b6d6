import { afterEach, describe, expect, test, vi } from "vitest";
import { buildWorkbookFile, type WorkerReply, type WorkerRequest } from "./offThread";
import { NO_DATA, type ExcelExportInput } from "./model/sheets";
import { at, txn } from "@/features/pdf-export/test/fixtures";

const NOW = at(2026, 5, 8, 12);

type Behaviour = "throws" | "fails-to-load" | { reply: WorkerReply };

/** A stand-in for the web view's worker: records what it is sent and answers as told. */
function fakeWorker(behaviour: Behaviour) {
  const sent: WorkerRequest[] = [];
  let terminated = 0;
  class FakeWorker {
    onmessage: ((e: { data: WorkerReply }) => void) | null = null;
    onerror: ((e: { message: string; preventDefault: () => void }) => void) | null = null;
    constructor() {
      if (behaviour === "throws") throw new Error("SecurityError");
      if (behaviour === "fails-to-load") {
        setTimeout(() => this.onerror?.({ message: "load failed", preventDefault: () => {} }));
      }
    }
    postMessage(msg: WorkerRequest) {
      sent.push(msg);
      if (msg.type === "build" && typeof behaviour === "object")
        setTimeout(() => this.onmessage?.({ data: behaviour.reply }));
    }
    terminate() {
      terminated++;
    }
  }
  vi.stubGlobal("Worker", FakeWorker);
  return { sent, terminated: () => terminated };
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const ONE_TXN: ExcelExportInput = { transactions: [txn("1")] };

describe("workbook off the page's thread", () => {
  test("records go in slices, then one build with the page's clock; the file comes back", async () => {
    const bytes = new ArrayBuffer(4);
    const w = fakeWorker({ reply: { ok: true, fileName: "SORVEL-Export-SPPG-20260508.xlsx", bytes } });
    const transactions = Array.from({ length: 1200 }, (_, i) => txn(String(i)));
    const file = await buildWorkbookFile({ profile: null, transactions, incidents: [] }, NOW);
    expect(file).toEqual({ fileName: "SORVEL-Export-SPPG-20260508.xlsx", bytes });
    const parts = w.sent.filter((m) => m.type === "part");
    expect(parts.map((m) => (m.type === "part" ? [m.list, m.items.length] : null))).toEqual([
      ["transactions", 500],
      ["transactions", 500],
      ["transactions", 200],
    ]);
    expect(w.sent.at(-1)).toEqual({
      type: "build",
      lists: ["transactions", "incidents"],
      profile: null,
      periodStart: null,
      periodEnd: null,
      now: NOW,
    });
    expect(w.terminated()).toBe(1);
  });

  test("the writer's failure arrives as the error, without a second try", async () => {
    const w = fakeWorker({ reply: { ok: false, message: NO_DATA } });
    const warn = vi.spyOn(console, "warn");
    await expect(buildWorkbookFile({}, NOW)).rejects.toThrow(NO_DATA);
    expect(warn).not.toHaveBeenCalled();
    expect(w.terminated()).toBe(1);
  });

  test.each(["throws", "fails-to-load"] as const)("a worker that %s: built on the page instead", async (behaviour) => {
    fakeWorker(behaviour);
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const file = await buildWorkbookFile(ONE_TXN, NOW);
    expect(file.fileName).toBe("SORVEL-Export-SPPG-20260508.xlsx");
    expect(new Uint8Array(file.bytes.slice(0, 2))).toEqual(new Uint8Array([0x50, 0x4b]));
    expect(warn.mock.calls[0][0]).toMatch(/^\[excel-export\] worker unavailable/);
  });
});
