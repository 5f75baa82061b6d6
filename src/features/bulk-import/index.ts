export { BulkImportModal, MAX_CSV_BYTES, type BulkImportModalProps } from "./BulkImportModal";
export {
  SCHOOL_IMPORT_CONFIG,
  SUPPLIER_IMPORT_CONFIG,
  INGREDIENT_IMPORT_CONFIG,
  RECIPE_IMPORT_CONFIG,
  STOCK_IMPORT_CONFIG,
  IMPORT_CONFIGS,
  type RawStock,
} from "./configs";
export type { BulkImportConfig, ImportColumn, ParsedRow } from "./model";
export { buildCsvExport, buildCsvTemplate, downloadCsv, parseCsv, type CsvRow } from "./csv";
