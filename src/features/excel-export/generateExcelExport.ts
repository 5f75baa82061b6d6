import { downloadBlob } from "@/shared/lib/download";
import type { ExcelExportInput } from "./model/sheets";

export type { ExcelExportInput } from "./model/sheets";

const XLSX_MIME = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

/** The workbook of the records; the spreadsheet writer is fetched on the first workbook. */
export async function generateExcelWorkbook(input: ExcelExportInput): Promise<void> {
  const { renderWorkbook } = await import("./writeWorkbook");
  const file = await renderWorkbook(input);
  downloadBlob(new Blob([file.bytes], { type: XLSX_MIME }), file.fileName);
}
