import { useMemo, type ReactNode } from "react";
import { BarChart3, ChefHat, Truck, Wallet } from "lucide-react";
import { useDistributions } from "@/entities/distribution";
import { useBatches } from "@/entities/production-batch";
import { useTransactions } from "@/entities/transaction";
import { formatNumber } from "@/shared/lib/format";
import { Card, Pill } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { InsightsBar, InsightsLine, StatCard, formatRupiahShort } from "@/widgets/insights-charts";
import { computeInsights } from "./model";
import "./insights.css";

const NO_ROWS: never[] = [];

function ChartCard({
  icon,
  title,
  pill,
  caption,
  children,
}: {
  icon: ReactNode;
  title: string;
  pill: string;
  caption: string;
  children: ReactNode;
}) {
  return (
    <Card className="ins-card" data-chart={title}>
      <div className="ins-card__head">
        <span className="ins-card__icon" aria-hidden="true">
          {icon}
        </span>
        <h3 className="ins-card__title">{title}</h3>
        <Pill tone="gray">{pill}</Pill>
      </div>
      <p className="ins-card__caption">{caption}</p>
      {children}
    </Card>
  );
}

export default function InsightsPage() {
  const batches = useBatches().data ?? NO_ROWS;
  const distributions = useDistributions().data ?? NO_ROWS;
  const transactions = useTransactions().data ?? NO_ROWS;

  // "Now" is taken when the figures are drawn; today's local midnight anchors every window.
  const figures = useMemo(() => {
    const now = new Date();
    const today = new Date(now.getFullYear(), now.getMonth(), now.getDate());
    return computeInsights({ batches, distributions, transactions }, today);
  }, [batches, distributions, transactions]);
  const h = figures.headline;

  return (
    <Screen
      title="Tren Operasional"
      subtitle="Longitudinal analytics — 30 hari & 8 minggu terakhir"
      breadcrumb={["Insight", "Tren Operasional"]}
    >
      <div className="ins-page">
        <div className="ui-kpi-grid">
          <StatCard label="Porsi 30 hari" value={formatNumber(h.portions)} delta={h.portionsDelta} />
          <StatCard label="Biaya 30 hari" value={formatRupiahShort(h.expenses)} delta={h.expensesDelta} />
          <StatCard label="On-Time Delivery" value={`${h.onTimePct}%`} delta={h.onTimeDelta} deltaSuffix=" pp" />
          <StatCard label="Biaya / Porsi" value={formatRupiahShort(h.costPerPortion)} />
        </div>
        <div className="ins-charts">
          <ChartCard
            icon={<Wallet size={16} />}
            title="Biaya Bahan per Porsi · Mingguan"
            pill="8 minggu"
            caption="Pembelian bahan ÷ porsi produksi per minggu"
          >
            <InsightsLine
              data={figures.costPerPortion}
              height={200}
              yLabel="Biaya per porsi"
              formatY={formatRupiahShort}
            />
          </ChartCard>
          <ChartCard
            icon={<ChefHat size={16} />}
            title="Volume Produksi · Harian"
            pill="30 hari"
            caption="Total porsi yang dimasak per hari"
          >
            <InsightsBar
              data={figures.dailyPortions}
              height={200}
              color="#0284c7"
              yLabel="Porsi per hari"
              formatY={formatNumber}
            />
          </ChartCard>
          <ChartCard
            icon={<Truck size={16} />}
            title="On-Time Delivery · Mingguan"
            pill="8 minggu"
            caption="% distribusi tiba ≤ jadwal +15 menit grace"
          >
            <InsightsLine data={figures.onTimeWeekly} height={200} yLabel="On-time %" formatY={(v) => `${v}%`} />
          </ChartCard>
          <ChartCard
            icon={<BarChart3 size={16} />}
            title="Top Kategori Belanja"
            pill="30 hari"
            caption="6 kategori EXPENSE dengan total terbesar"
          >
            <InsightsBar
              data={figures.topCategories}
              height={200}
              color="#d97706"
              yLabel="Total per kategori"
              formatY={formatRupiahShort}
            />
          </ChartCard>
        </div>
        <Card className="ins-note">
          <strong>Interpretasi cepat:</strong> chart di atas semua di-derive real-time dari data Anda. Tidak ada cache
          server — ganti periode transactions/batches/distributions langsung refresh. Cocok untuk diskusi bulanan dengan
          kepala dapur atau review compliance dengan BGN auditor.
        </Card>
      </div>
    </Screen>
  );
}
