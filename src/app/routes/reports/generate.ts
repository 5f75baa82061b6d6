import {
  generateDailyReportPdf,
  generateIncidentReportPdf,
  generateMonthlyReportPdf,
  generateWeeklyReportPdf,
} from "@/features/pdf-export";
import { toast } from "@/shared/ui";
import {
  dailyReportInput,
  incidentReportInput,
  monthlyReportInput,
  weeklyReportInput,
  type ReportKind,
  type ReportRecords,
} from "./model";

/**
 * Makes one report from the records; returns the success text, or null when there was nothing
 * to make (the info toast has been shown).
 */
export async function generateReport(kind: ReportKind, records: ReportRecords, now: Date): Promise<string | null> {
  switch (kind) {
    case "harian":
      await generateDailyReportPdf(dailyReportInput(records, now));
      return "Laporan Harian berhasil di-generate";
    case "mingguan":
      await generateWeeklyReportPdf(weeklyReportInput(records, now));
      return "Laporan Mingguan berhasil di-generate";
    case "bulanan":
      await generateMonthlyReportPdf(monthlyReportInput(records, now));
      return "Laporan Bulanan berhasil di-generate";
    case "insiden": {
      const input = incidentReportInput(records);
      if (!input) {
        toast.info("Tidak ada insiden aktif untuk di-generate");
        return null;
      }
      await generateIncidentReportPdf(input);
      return `Laporan Insiden berhasil di-generate (${input.incidents.length} insiden)`;
    }
  }
}
