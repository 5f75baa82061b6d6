// The reports panel of the harness: reads the records through the entity hooks as the report
// screens will, and makes each report of the clock's day.
import { useState } from "react";
import { useSppgProfile } from "@/entities/sppg";
import { useBatches } from "@/entities/production-batch";
import { useDistributionsWithSchool } from "@/entities/distribution";
import { useQcLogs } from "@/entities/qc-log";
import { useSamples } from "@/entities/sample-bank";
import { useMenusWithRecipe } from "@/entities/daily-menu";
import { useIncidents } from "@/entities/incident";
import { useStocksWithRefs } from "@/entities/ingredient-stock";
import { useTransactions } from "@/entities/transaction";
import { useSchools } from "@/entities/sekolah";
import { useSuppliers } from "@/entities/supplier";
import { generateReport } from "@/app/routes/reports/generate";
import type { ReportKind } from "@/app/routes/reports/model";
// The SPJ and the workbook as the quick-tools screen makes them.
import { makeSpj, makeWorkbook } from "@/app/routes/tools/actions";
import { Button, Card, CardHeading, toast } from "@/shared/ui";
import { errorMessage } from "@/shared/lib/error-message";

// bench/reports.mjs runs its measurement in the page through this hook.
(window as unknown as { __runReportsBench?: () => Promise<unknown> }).__runReportsBench = async () =>
  (await import("./reports-bench")).runReportsBench();

// bench/compliance.mjs runs the compliance checks over a year of records through this hook.
(window as unknown as { __runComplianceBench?: () => Promise<unknown> }).__runComplianceBench = async () =>
  (await import("./compliance-bench")).runComplianceBench();

// bench/overview.mjs runs the dashboard's and the trends' figures through this hook.
(window as unknown as { __runOverviewBench?: () => Promise<unknown> }).__runOverviewBench = async () =>
  (await import("./overview-bench")).runOverviewBench();

type Kind = "daily" | "weekly" | "monthly" | "incident" | "spj" | "excel";

export function ReportsView() {
  const [now] = useState(() => new Date());
  const [busy, setBusy] = useState<Kind | null>(null);

  const queries = {
    profile: useSppgProfile(),
    batches: useBatches(),
    distributions: useDistributionsWithSchool(),
    qcLogs: useQcLogs(),
    samples: useSamples(),
    menus: useMenusWithRecipe(),
    incidents: useIncidents(),
    stocks: useStocksWithRefs(),
    transactions: useTransactions(),
    schools: useSchools(),
    suppliers: useSuppliers(),
  };
  const loaded = Object.values(queries).every((q) => q.isSuccess);
  const profile = queries.profile.data ?? null;
  const batches = queries.batches.data ?? [];
  const distributions = queries.distributions.data ?? [];
  const qcLogs = queries.qcLogs.data ?? [];
  const samples = queries.samples.data ?? [];
  const menus = queries.menus.data ?? [];
  const incidents = queries.incidents.data ?? [];
  const stocks = queries.stocks.data ?? [];
  const transactions = queries.transactions.data ?? [];
  const schools = queries.schools.data ?? [];
  const suppliers = queries.suppliers.data ?? [];

  const all = { profile, batches, distributions, qcLogs, samples, menus, incidents, stocks, transactions };

  async function run(kind: Kind, work: () => Promise<string | null>, failure: (m: string) => string) {
    setBusy(kind);
    try {
      const message = await work();
      if (message) toast.success(message);
    } catch (e) {
      toast.error(failure(errorMessage(e)));
    } finally {
      setBusy(null);
    }
  }
  const pdfFailure = (m: string) => `Gagal generate PDF: ${m}`;

  // The four reports exactly as the compliance screen makes them.
  const records = { ...all, schools };
  const screenReport = (kind: Kind, report: ReportKind) =>
    run(kind, () => generateReport(report, records, now), pdfFailure);
  const daily = () => screenReport("daily", "harian");
  const weekly = () => screenReport("weekly", "mingguan");
  const monthly = () => screenReport("monthly", "bulanan");
  const incident = () => screenReport("incident", "insiden");

  const spj = () =>
    run(
      "spj",
      async () => {
        await makeSpj(now, profile, transactions, suppliers);
        return "SPJ PDF berhasil dibuat. Cek folder Downloads.";
      },
      (m) => `Gagal cetak SPJ. Coba lagi. (${m})`,
    );

  const excel = () =>
    run(
      "excel",
      async () => {
        await makeWorkbook(
          { profile, stocks, transactions, distributions, batches, qcLogs, samples, incidents },
          new Date(),
        );
        return "Excel berhasil dibuat. Cek folder Downloads.";
      },
      (m) => `Gagal membuat Excel. Coba lagi. (${m})`,
    );

  const buttons: [Kind, string, () => Promise<void>][] = [
    ["daily", "Laporan Harian", daily],
    ["weekly", "Laporan Mingguan", weekly],
    ["monthly", "Laporan Bulanan", monthly],
    ["incident", "Laporan Insiden", incident],
    ["spj", "SPJ Bulan Ini", spj],
    ["excel", "Ekspor Excel", excel],
  ];

  return (
    <Card>
      <CardHeading title="Laporan" />
      <div className="harness__row" data-busy={busy ?? ""} data-loaded={loaded ? "1" : "0"}>
        {buttons.map(([kind, label, action]) => (
          <Button
            key={kind}
            variant={kind === "daily" ? "primary" : "secondary"}
            disabled={busy !== null}
            onClick={() => void action()}
          >
            {busy === kind ? "Generating…" : label}
          </Button>
        ))}
      </div>
    </Card>
  );
}
