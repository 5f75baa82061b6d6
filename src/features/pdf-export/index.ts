/**
 * PDF reports. The writer, its table layout and the bundled font load together, on the first
 * report, as a separate part of the interface; a failing report rejects and saves nothing.
 */
import { downloadBlob } from "@/shared/lib/download";
import type { IncidentReportInput } from "./model/incident";
import type { SpjReportInput } from "./model/spj";
import type { DailyReportInput, MonthlyReportInput, WeeklyReportInput } from "./model/types";

export type { DailyReportInput, MonthlyReportInput, WeeklyReportInput, DistributionEntry } from "./model/types";
export type { IncidentReportInput } from "./model/incident";
export type { SpjReportInput, SpjSupplier } from "./model/spj";
// Pure date texts, shared with the workbook (no writer behind them).
export { fileDateStamp, fmtDayMonthYear, MONTH_NAMES, MONTH_SHORT, WEEKDAY_SHORT } from "./lib/format";

type Renderer = typeof import("./lib/render");

let loading: Promise<Renderer> | null = null;

/** The report part, fetched once; a failed fetch is tried again next time. */
export function loadPdfRenderer(): Promise<Renderer> {
  loading ??= import("./lib/render").catch((error: unknown) => {
    loading = null;
    throw error;
  });
  return loading;
}

function save(file: { fileName: string; bytes: ArrayBuffer }): void {
  downloadBlob(new Blob([file.bytes], { type: "application/pdf" }), file.fileName);
}

export async function generateDailyReportPdf(input: DailyReportInput): Promise<void> {
  save((await loadPdfRenderer()).renderDailyReport(input));
}

export async function generateWeeklyReportPdf(input: WeeklyReportInput): Promise<void> {
  save((await loadPdfRenderer()).renderWeeklyReport(input));
}

export async function generateMonthlyReportPdf(input: MonthlyReportInput): Promise<void> {
  save((await loadPdfRenderer()).renderMonthlyReport(input));
}

export async function generateIncidentReportPdf(input: IncidentReportInput): Promise<void> {
  save((await loadPdfRenderer()).renderIncidentReport(input));
}

export async function generateSpjReportPdf(input: SpjReportInput): Promise<void> {
  save((await loadPdfRenderer()).renderSpjReport(input));
}
