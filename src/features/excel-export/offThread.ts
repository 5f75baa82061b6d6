import { yieldToPage } from "@/shared/lib/yield-to-page";
import type { ExcelExportInput } from "./model/sheets";

export interface WorkbookFile {
  fileName: string;
  bytes: ArrayBuffer;
}

export type ListName = "stocks" | "transactions" | "distributions" | "batches" | "qcLogs" | "samples" | "incidents";
const LIST_NAMES: readonly ListName[] = [
  "stocks",
  "transactions",
  "distributions",
  "batches",
  "qcLogs",
  "samples",
  "incidents",
];

export interface PartMessage {
  type: "part";
  list: ListName;
  items: unknown[];
}
export interface BuildMessage {
  type: "build";
  lists: ListName[];
  profile: ExcelExportInput["profile"];
  periodStart: ExcelExportInput["periodStart"];
  periodEnd: ExcelExportInput["periodEnd"];
  now: Date;
}
export type WorkerRequest = PartMessage | BuildMessage;
export type WorkerReply = { ok: true; fileName: string; bytes: ArrayBuffer } | { ok: false; message: string };

// Copying records to the worker runs on the page's thread: small slices with a yield between
// them keep every single copy far below a frame.
const SLICE = 500;

async function inThisThread(input: ExcelExportInput, now: Date): Promise<WorkbookFile> {
  const { renderWorkbook } = await import("./writeWorkbook");
  return renderWorkbook(input, now);
}

class WorkerUnavailable extends Error {}

async function inWorker(input: ExcelExportInput, now: Date): Promise<WorkbookFile> {
  let worker: Worker;
  try {
    worker = new Worker(new URL("./workbookWorker.ts", import.meta.url), { type: "module" });
  } catch (error) {
    throw new WorkerUnavailable(String(error));
  }
  try {
    let failed = false;
    const reply = new Promise<WorkerReply>((resolve, reject) => {
      worker.onmessage = (e: MessageEvent<WorkerReply>) => resolve(e.data);
      // Only a worker that cannot load or run raises this; the writer's own failures arrive as replies.
      worker.onerror = (e) => {
        e.preventDefault();
        failed = true;
        reject(new WorkerUnavailable(e.message || "worker failed"));
      };
    });
    // Awaited below; a failure while the slices are still being sent must not go unhandled.
    reply.catch(() => {});
    const lists: ListName[] = [];
    for (const name of LIST_NAMES) {
      const items = input[name] as unknown[] | undefined;
      if (!items) continue;
      lists.push(name);
      for (let at = 0; at < items.length && !failed; at += SLICE) {
        worker.postMessage({ type: "part", list: name, items: items.slice(at, at + SLICE) } satisfies PartMessage);
        await yieldToPage();
      }
    }
    worker.postMessage({
      type: "build",
      lists,
      profile: input.profile ?? null,
      periodStart: input.periodStart ?? null,
      periodEnd: input.periodEnd ?? null,
      now,
    } satisfies BuildMessage);
    const result = await reply;
    if (!result.ok) throw new Error(result.message);
    return { fileName: result.fileName, bytes: result.bytes };
  } finally {
    worker.terminate();
  }
}

/**
 * The workbook's file, built on a worker of the web view; where no worker can run, on this
 * thread. `now` is the page's clock (file name and "Generated"), never the worker's.
 */
export async function buildWorkbookFile(input: ExcelExportInput, now: Date = new Date()): Promise<WorkbookFile> {
  if (typeof Worker === "undefined") return inThisThread(input, now);
  try {
    return await inWorker(input, now);
  } catch (error) {
    if (!(error instanceof WorkerUnavailable)) throw error;
    console.warn("[excel-export] worker unavailable, building on the page:", error.message);
    return inThisThread(input, now);
  }
}
