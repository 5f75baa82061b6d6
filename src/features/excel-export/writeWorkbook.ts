// The lazily loaded part: the spreadsheet writer.
import ExcelJS from "exceljs";
import { NO_DATA, buildDataSheets, metadataRows, workbookFileName, type ExcelExportInput } from "./model/sheets";

export async function renderWorkbook(
  input: ExcelExportInput,
  now: Date = new Date(),
): Promise<{ fileName: string; bytes: ArrayBuffer }> {
  const sheets = buildDataSheets(input);
  if (sheets.length === 0) throw new Error(NO_DATA);
  const wb = new ExcelJS.Workbook();
  wb.creator = "SORVEL Dashboard";
  for (const s of sheets) {
    const ws = wb.addWorksheet(s.name);
    if (s.rows.length > 0) ws.addRows(s.rows);
  }
  wb.addWorksheet("Metadata").addRows(metadataRows(input, sheets.length, now));
  // No styles are set, and inline strings skip the shared-string table: both cut the time
  // of a large workbook noticeably without changing what a reader sees.
  const buffer = await wb.xlsx.writeBuffer({ useStyles: false, useSharedStrings: false });
  const bytes = buffer instanceof ArrayBuffer ? buffer : new Uint8Array(buffer as ArrayLike<number>).buffer;
  return { fileName: workbookFileName(input.profile, now), bytes: bytes as ArrayBuffer };
}
