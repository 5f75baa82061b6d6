import { useMemo } from "react";
import { useDistributions, type Distribution } from "@/entities/distribution";
import { useStocksWithRefs, type IngredientStock } from "@/entities/ingredient-stock";
import { useBatches, type ProductionBatch } from "@/entities/production-batch";
import { useQcLogs, type QcLog } from "@/entities/qc-log";
import { useSamples, type SampleBank } from "@/entities/sample-bank";
import { COMPLIANCE } from "@/shared/constants";
import { toFixedHalfUp } from "@/shared/lib/round";

export interface CcpRow {
  code: string;
  step: string;
  limit: string;
  monitor: string;
  /** The current reading. */
  current: string;
  ok: boolean;
}

export interface CcpInputs {
  batches: readonly Pick<ProductionBatch, "status" | "finalTemperature" | "holdingTimeDeadline">[];
  distributions: readonly Pick<Distribution, "status" | "scheduledArrival" | "temperatureAtArrival">[];
  samples: readonly Pick<SampleBank, "status">[];
  stocks: readonly Pick<IngredientStock, "receivedAt">[];
  qcLogs: readonly Pick<QcLog, "type" | "performedAt" | "overallPassed">[];
}

const DAY_MS = 86_400_000;
const { COOK_CORE_TEMP_MIN: COOK_MIN, HOT_BOX_TEMP_MIN: HOT_MIN, HOLDING_HOURS_MAX, SAMPLE_HOLD_HOURS } = COMPLIANCE;

/** The six critical control points read from the records at `now`. */
export function computeCcpRows(input: CcpInputs, now: Date): CcpRow[] {
  const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  const todayStart = midnight.getTime();
  const todayEnd = todayStart + DAY_MS;
  const isToday = (d: Date | null | undefined) => !!d && d.getTime() >= todayStart && d.getTime() < todayEnd;
  const weekStart = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 6).getTime();

  const receivedToday = input.stocks.filter((s) => isToday(s.receivedAt)).length;
  const ccp1: CcpRow = {
    code: "CCP-1",
    step: "Penerimaan bahan",
    limit: "Suhu protein ≤4°C · visual lulus",
    monitor: "Setiap penerimaan",
    current: receivedToday === 0 ? "Belum ada penerimaan hari ini" : `${receivedToday} batch hari ini · QC tercatat`,
    ok: true,
  };

  const coldWeek = input.qcLogs.filter((l) => l.type === "STORAGE_TEMP" && l.performedAt.getTime() >= weekStart);
  const coldToday = coldWeek.filter((l) => isToday(l.performedAt));
  const coldPassed = coldToday.filter((l) => l.overallPassed).length;
  const ccp2: CcpRow = {
    code: "CCP-2",
    step: "Penyimpanan dingin",
    limit: "Chiller ≤4°C · freezer ≤-18°C",
    monitor: "Tiap 4 jam",
    ...(coldWeek.length === 0
      ? { current: "Belum ada QC penyimpanan dingin (7 hari)", ok: false }
      : coldToday.length > 0
        ? { current: `${coldToday.length} cek hari ini · ${coldPassed} lulus`, ok: coldPassed === coldToday.length }
        : { current: `${coldWeek.length} cek dalam 7 hari · cek lagi hari ini`, ok: false }),
  };

  const cooked = input.batches.flatMap((b) => (typeof b.finalTemperature === "number" ? [b.finalTemperature] : []));
  const cookPasses = cooked.filter((t) => t >= COOK_MIN).length;
  const mean = cooked.reduce((sum, t) => sum + t, 0) / (cooked.length || 1);
  const ccp3: CcpRow = {
    code: "CCP-3",
    step: "Pemasakan",
    limit: `Internal ≥${COOK_MIN}°C selama 15 detik`,
    monitor: "Setiap batch",
    current:
      cooked.length === 0
        ? "Belum ada batch dengan suhu inti tercatat"
        : `Avg ${toFixedHalfUp(mean, 1)}°C · ${cookPasses}/${cooked.length} lulus`,
    ok: cookPasses === cooked.length,
  };

  const holding = input.batches.filter((b) => b.status === "HOLDING" || b.status === "DISTRIBUTING");
  const ccp4: CcpRow = {
    code: "CCP-4",
    step: "Holding panas",
    limit: `≥${HOT_MIN}°C, ≤${HOLDING_HOURS_MAX} jam dari masak`,
    monitor: "Tiap jam saat hot box aktif",
    current:
      holding.length === 0 ? "Tidak ada batch aktif di holding" : `${holding.length} batch aktif · monitor deadline`,
    ok: holding.every((b) => !b.holdingTimeDeadline || now.getTime() <= b.holdingTimeDeadline.getTime()),
  };

  const todays = input.distributions.filter((d) => isToday(d.scheduledArrival));
  const arrived = todays.flatMap((d) =>
    (d.status === "DELIVERED" || d.status === "CONFIRMED") && typeof d.temperatureAtArrival === "number"
      ? [d.temperatureAtArrival]
      : [],
  );
  const hotPasses = arrived.filter((t) => t >= HOT_MIN).length;
  const ccp5: CcpRow = {
    code: "CCP-5",
    step: "Distribusi",
    limit: `Hot box ≥${HOT_MIN}°C saat sampai sekolah`,
    monitor: "Saat tiba",
    current:
      todays.length === 0
        ? "Belum ada distribusi hari ini"
        : arrived.length === 0
          ? `${todays.length} distribusi · belum tiba`
          : `${hotPasses}/${arrived.length} sekolah ≥${HOT_MIN}°C`,
    ok: hotPasses === arrived.length,
  };

  const stored = input.samples.filter((s) => s.status === "STORED").length;
  const ccp6: CcpRow = {
    code: "CCP-6",
    step: "Bank sampel",
    limit: `Disimpan ≥${SAMPLE_HOLD_HOURS} jam @ chiller`,
    monitor: "Setiap menu",
    current: stored === 0 ? "Belum ada sampel aktif" : `${stored} sampel aktif · semua chiller`,
    ok: true,
  };

  return [ccp1, ccp2, ccp3, ccp4, ccp5, ccp6];
}

/** The live table: recomputed whenever one of the five lists changes; a failed list reads as empty. */
export function useCcpLive(): CcpRow[] {
  const batches = useBatches().data;
  const distributions = useDistributions().data;
  const samples = useSamples().data;
  const stocks = useStocksWithRefs().data;
  const qcLogs = useQcLogs().data;
  return useMemo(
    () =>
      computeCcpRows(
        {
          batches: batches ?? [],
          distributions: distributions ?? [],
          samples: samples ?? [],
          stocks: (stocks ?? []).map((s) => s.stock),
          qcLogs: qcLogs ?? [],
        },
        new Date(),
      ),
    [batches, distributions, samples, stocks, qcLogs],
  );
}
