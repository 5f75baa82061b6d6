import { parseChecklist, TYPE_LABEL, type QcLog } from "@/entities/qc-log";
import { roundHalfUp } from "@/shared/lib/round";

export interface QcStats {
  total: number;
  passed: number;
  failed: number;
  /** Whole percent, halves up; 0 without records. */
  rate: number;
}

/** Figures over every stored checklist, not only today's. */
export function qcStats(logs: readonly Pick<QcLog, "overallPassed">[]): QcStats {
  const total = logs.length;
  const passed = logs.filter((l) => l.overallPassed).length;
  return { total, passed, failed: total - passed, rate: total === 0 ? 0 : roundHalfUp((passed / total) * 100) };
}

export function qcSubtitle(loading: boolean, stats: QcStats): string {
  if (loading) return "Memuat data checklist…";
  // Counts every record although it says "hari ini": the wording is the screen's own.
  if (stats.total === 0) return "Belum ada checklist hari ini · 6 jenis checklist tersedia";
  return `${stats.total} checklist · ${stats.passed} lulus · ${stats.failed} gagal · pass rate ${stats.rate}%`;
}

const WHEN = new Intl.DateTimeFormat("id-ID", { day: "2-digit", month: "short", hour: "2-digit", minute: "2-digit" });

/** Day, short month, hour and minute in the Indonesian locale. */
export const formatWhen = (date: Date): string => WHEN.format(date);

export interface HistoryRow {
  id: string;
  when: string;
  type: string;
  items: string;
  itemsTone: "brand" | "warning";
  /** "<n> item" when the stored checklist reads as a list with items. */
  itemLine: string | null;
  passed: boolean;
  signer: string;
}

export function historyRow(log: QcLog): HistoryRow {
  const parsed = parseChecklist(log.checklist);
  return {
    id: log.id,
    when: formatWhen(log.performedAt),
    type: TYPE_LABEL[log.type] ?? log.type,
    items: `${log.itemsPassed}/${log.itemsTotal}`,
    itemsTone: log.itemsFailed === 0 ? "brand" : "warning",
    itemLine: parsed.length > 0 ? `${parsed.length} item` : null,
    passed: log.overallPassed,
    signer: log.signedByName,
  };
}
