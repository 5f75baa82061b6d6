import type { Sppg } from "@/entities/sppg";
import type { ProductionBatch } from "@/entities/production-batch";
import type { Distribution } from "@/entities/distribution";
import type { QcLog } from "@/entities/qc-log";
import type { SampleBank } from "@/entities/sample-bank";
import type { DailyMenuWithRecipe } from "@/entities/daily-menu";
import type { Incident } from "@/entities/incident";
import type { StockWithRefs } from "@/entities/ingredient-stock";
import type { Transaction } from "@/entities/transaction";

/** A delivery with the name of its school, when known. */
export interface DistributionEntry {
  distribution: Distribution;
  school?: { name: string } | null;
}

export interface DailyReportInput {
  /** The day reported, local midnight. */
  date: Date;
  profile?: Sppg | null;
  batches: ProductionBatch[];
  distributions: DistributionEntry[];
  qcLogs: QcLog[];
  signedBy?: string | null;
}

/** All records; the report keeps those of its period itself. */
export interface PeriodRecords {
  profile?: Sppg | null;
  batches: ProductionBatch[];
  distributions: DistributionEntry[];
  qcLogs: QcLog[];
  samples: SampleBank[];
  menus: DailyMenuWithRecipe[];
  incidents: Incident[];
  stocks: StockWithRefs[];
  transactions: Transaction[];
  signedBy?: string | null;
}

export interface WeeklyReportInput extends PeriodRecords {
  /** Both bounds inclusive. */
  periodStart: Date;
  periodEnd: Date;
}

export interface MonthlyReportInput extends PeriodRecords {
  /** Any date in the month. */
  month: Date;
}

// ---- the laid-out content, independent of the PDF writer ----

export type Cell = string | number;

export interface ColumnSpec {
  /** mm */
  width?: number;
  align?: "left" | "center" | "right";
}

/** The key-value summary under the header. */
export interface SummaryBlock {
  kind: "summary";
  title: string;
  /** Width of the label column, mm. */
  labelWidth: number;
  rows: [string, string][];
}

/** A section heading with a data table under it. */
export interface TableBlock {
  kind: "table";
  heading: string;
  /** Room asked of the page before the heading, mm; none for the first section. */
  need?: number;
  head: string[];
  body: Cell[][];
  columns?: Record<number, ColumnSpec>;
  /** Space after the table, mm (8 unless stated). */
  gapAfter?: number;
}

/** The green "nothing recorded" line. */
export interface NoteBlock {
  kind: "note";
  need: number;
  text: string;
}

export type ReportBlock = SummaryBlock | TableBlock | NoteBlock;

export interface PeriodicReport {
  title: string;
  reportNumber: string;
  periodLabel: string;
  fileName: string;
  profile: Sppg | null;
  signedBy: string | null;
  blocks: ReportBlock[];
}
