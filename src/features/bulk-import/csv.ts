// The dialect lives in shared/lib so the exports of other screens use the same writer.
export {
  buildCsvExport,
  buildCsvTemplate,
  downloadCsv,
  parseCsv,
  splitCsvLine,
  type CsvParseResult,
  type CsvRow,
  type CsvValue,
} from "@/shared/lib/csv";
