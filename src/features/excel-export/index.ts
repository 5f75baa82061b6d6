export { generateExcelWorkbook, type ExcelExportInput } from "./generateExcelExport";
export { buildWorkbookFile, type WorkbookFile } from "./offThread";
export { NO_DATA } from "./model/sheets";
