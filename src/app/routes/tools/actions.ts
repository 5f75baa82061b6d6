// The two generators of the screen. Both writers are large, so they load on the first click.
import type { Sppg } from "@/entities/sppg";
import type { Supplier } from "@/entities/supplier";
import type { Transaction } from "@/entities/transaction";
import { spjInput, workbookInput, type WorkbookRecords } from "./model";

/** The SPJ of the current month of `now`, with no signer names. */
export async function makeSpj(
  now: Date,
  profile: Sppg | null,
  transactions: readonly Transaction[],
  suppliers: readonly Supplier[],
): Promise<void> {
  const { generateSpjReportPdf, MONTH_NAMES } = await import("@/features/pdf-export");
  await generateSpjReportPdf(spjInput(now, MONTH_NAMES, profile, transactions, suppliers));
}

/** The workbook of every record, without a period, built off the page's thread. */
export async function makeWorkbook(records: WorkbookRecords, now: Date): Promise<void> {
  const { generateExcelWorkbook } = await import("@/features/excel-export");
  await generateExcelWorkbook(workbookInput(records), now);
}
