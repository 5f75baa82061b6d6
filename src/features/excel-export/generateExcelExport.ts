import { downloadBlob } from "@/shared/lib/download";
import type { ExcelExportInput } from "./model/sheets";
import { buildWorkbookFile } from "./offThread";

export type { ExcelExportInput } from "./model/sheets";

const XLSX_MIME = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

/**
 * The workbook of the records. The spreadsheet writer is fetched on the first workbook and
 * runs on a worker, so the page stays responsive while a large workbook is written.
 */
export async function generateExcelWorkbook(input: ExcelExportInput, now: Date = new Date()): Promise<void> {
  const file = await buildWorkbookFile(input, now);
  downloadBlob(new Blob([file.bytes], { type: XLSX_MIME }), file.fileName);
}
