export { generateExcelWorkbook, type ExcelExportInput } from "./generateExcelExport";
export { NO_DATA } from "./model/sheets";
