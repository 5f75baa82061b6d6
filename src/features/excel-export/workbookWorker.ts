// The worker that builds the workbook, so a year of records never stalls the page. The records
// arrive in slices (see offThread.ts), then one "build" message starts the writer.
import { errorMessage } from "@/shared/lib/error-message";
import { renderWorkbook } from "./writeWorkbook";
import type { BuildMessage, ListName, WorkerReply, WorkerRequest } from "./offThread";
import type { ExcelExportInput } from "./model/sheets";

const scope = self as unknown as {
  onmessage: ((e: MessageEvent<WorkerRequest>) => void) | null;
  postMessage: (message: WorkerReply, transfer?: Transferable[]) => void;
};

const lists = new Map<ListName, unknown[]>();

async function build(msg: BuildMessage): Promise<void> {
  const input: Record<string, unknown> = {
    profile: msg.profile,
    periodStart: msg.periodStart,
    periodEnd: msg.periodEnd,
  };
  for (const name of msg.lists) input[name] = lists.get(name) ?? [];
  lists.clear();
  try {
    const file = await renderWorkbook(input as ExcelExportInput, msg.now);
    scope.postMessage({ ok: true, fileName: file.fileName, bytes: file.bytes }, [file.bytes]);
  } catch (error) {
    scope.postMessage({ ok: false, message: errorMessage(error) });
  }
}

scope.onmessage = (e) => {
  const msg = e.data;
  if (msg.type === "part") {
    const list = lists.get(msg.list);
    if (list) list.push(...msg.items);
    else lists.set(msg.list, [...msg.items]);
  } else {
    void build(msg);
  }
};
