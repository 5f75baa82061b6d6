import { useEffect, useMemo, useState, type ReactNode } from "react";
import { Link } from "@tanstack/react-router";
import { AlertTriangle, ChefHat, Info, School, Truck, Wallet } from "lucide-react";
import { useDistributions } from "@/entities/distribution";
import { useIncidents } from "@/entities/incident";
import { useStocksWithRefs } from "@/entities/ingredient-stock";
import { useBatches } from "@/entities/production-batch";
import { useQcLogs } from "@/entities/qc-log";
import { useSamples } from "@/entities/sample-bank";
import { useSchools } from "@/entities/sekolah";
import { useSppgProfile } from "@/entities/sppg";
import { useTransactions } from "@/entities/transaction";
import { ROUTES } from "@/shared/constants";
import { markStartup } from "@/shared/lib/startup-marks";
// The start screen and its widgets take the kit piece by piece: the kit's index would bring
// the table and the forms into the code every start waits for.
import { KpiCard, type KpiTone } from "@/shared/ui/KpiCard";
import { StatusStrip } from "@/shared/ui/StatusStrip";
import { ActivityFeed } from "@/widgets/activity-feed";
import { Screen } from "@/widgets/app-shell";
import { DistPipeline } from "@/widgets/dist-pipeline";
import { SetupChecklist } from "@/widgets/setup-checklist";
import { ComplianceCard } from "./ComplianceCard";
import { QuickActions } from "./QuickActions";
import { TodayMenu } from "./TodayMenu";
import { TrendChart } from "./TrendChart";
import { computeDashboard, referenceTimes } from "./model";
import "./dashboard.css";

// A list not yet loaded, or failing, counts as empty.
const NO_ROWS: never[] = [];

const KPI_STYLE: { icon: ReactNode; tone: KpiTone }[] = [
  { icon: <ChefHat size={18} />, tone: "green" },
  { icon: <Truck size={18} />, tone: "blue" },
  { icon: <School size={18} />, tone: "amber" },
  { icon: <Wallet size={18} />, tone: "gray" },
];

export default function DashboardPage() {
  // Now, today and the month start stay those of the first drawing while the screen is open.
  const [times] = useState(() => referenceTimes(new Date()));
  const queries = {
    profile: useSppgProfile(),
    batches: useBatches(),
    distributions: useDistributions(),
    stocks: useStocksWithRefs(),
    qcLogs: useQcLogs(),
    samples: useSamples(),
    schools: useSchools(),
    incidents: useIncidents(),
    transactions: useTransactions(),
  };
  const profile = queries.profile.data ?? null;
  const batches = queries.batches.data ?? NO_ROWS;
  const distributions = queries.distributions.data ?? NO_ROWS;
  const stocks = queries.stocks.data ?? NO_ROWS;
  const qcLogs = queries.qcLogs.data ?? NO_ROWS;
  const samples = queries.samples.data ?? NO_ROWS;
  const schools = queries.schools.data ?? NO_ROWS;
  const incidents = queries.incidents.data ?? NO_ROWS;
  const transactions = queries.transactions.data ?? NO_ROWS;
  const settled = Object.values(queries).every((q) => !q.isPending);
  // The start-up benchmark's mark: the figures have their data.
  useEffect(() => {
    if (settled) markStartup("dashboard-data");
  }, [settled]);

  const f = useMemo(
    () =>
      computeDashboard(
        { profile, batches, distributions, stocks, qcLogs, samples, schools, incidents, transactions },
        times,
      ),
    [profile, batches, distributions, stocks, qcLogs, samples, schools, incidents, transactions, times],
  );

  return (
    <Screen title={f.title} subtitle={f.subtitle} breadcrumb={["Operasional", "Dasbor"]}>
      <div className="dash">
        {f.demoName !== null && (
          <div className="dash-banner dash-banner--demo" data-banner="demo">
            <Info size={18} className="dash-banner__icon" aria-hidden="true" />
            <div className="dash-banner__body">
              <p className="dash-banner__title">Anda masih pakai data demo ({f.demoName})</p>
              <p className="dash-banner__text">
                Sudah siap pakai data SPPG Anda sendiri? Buka{" "}
                <Link to={ROUTES.settings} className="dash-banner__link">
                  Pengaturan → Backup &amp; Data → Hapus Semua
                </Link>{" "}
                untuk mulai dari kosong. Jangan lupa Unduh Backup dulu kalau perlu.
              </p>
            </div>
            <Link to={ROUTES.settings} className="ui-btn ui-btn--secondary ui-btn--sm dash-banner__action">
              Pengaturan
            </Link>
          </div>
        )}
        <SetupChecklist />
        {f.serious.count > 0 && (
          <Link to={ROUTES.traceability} className="dash-banner dash-banner--incident" data-banner="incident">
            <AlertTriangle size={20} className="dash-banner__icon" aria-hidden="true" />
            <div className="dash-banner__body">
              <p className="dash-banner__title">{f.serious.count} insiden terbuka perlu tindak lanjut</p>
              <p className="dash-banner__text">
                {f.serious.critical} kritis · {f.serious.high} tinggi · klik untuk Telusur Insiden + investigasi
              </p>
            </div>
            <span className="dash-banner__badge">Buka</span>
          </Link>
        )}
        <StatusStrip date={f.statusDate} items={f.status} />
        <div className="ui-kpi-grid dash-kpis">
          {f.kpis.map((k, i) => (
            <KpiCard
              key={k.label}
              icon={KPI_STYLE[i].icon}
              tone={KPI_STYLE[i].tone}
              label={k.label}
              value={k.value}
              unit={k.unit}
              sub={k.sub}
              progress={k.progress}
              progressLabel={k.progressLabel}
            />
          ))}
        </div>
        <div className="dash-row dash-row--menu">
          <TodayMenu />
          <ComplianceCard
            score={f.score}
            mandates={f.mandates}
            passingCount={f.passingCount}
            totalCount={f.mandates.length}
          />
        </div>
        <DistPipeline />
        <div className="dash-row dash-row--three">
          <TrendChart
            data={f.trend.data}
            labels={f.trend.labels}
            total={f.trend.total}
            previousTotal={f.trend.previousTotal}
          />
          <ActivityFeed />
          <QuickActions />
        </div>
      </div>
    </Screen>
  );
}
