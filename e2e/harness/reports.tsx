// The reports panel of the harness: reads the records through the entity hooks as the report
// screens will, and makes each report of the clock's day.
import { useMemo, useState } from "react";
import { useSppgProfile } from "@/entities/sppg";
import { useBatches } from "@/entities/production-batch";
import { useDistributionsWithSchool } from "@/entities/distribution";
import { useQcLogs } from "@/entities/qc-log";
import { useSamples } from "@/entities/sample-bank";
import { useMenusWithRecipe } from "@/entities/daily-menu";
import { useIncidents, type Incident } from "@/entities/incident";
import { useStocksWithRefs } from "@/entities/ingredient-stock";
import { useTransactions } from "@/entities/transaction";
import { useSchools } from "@/entities/sekolah";
import { useSuppliers } from "@/entities/supplier";
import {
  generateDailyReportPdf,
  generateIncidentReportPdf,
  generateMonthlyReportPdf,
  generateWeeklyReportPdf,
} from "@/features/pdf-export";
// The SPJ and the workbook as the quick-tools screen makes them.
import { makeSpj, makeWorkbook } from "@/app/routes/tools/actions";
import { Button, Card, CardHeading, toast } from "@/shared/ui";

const DAY_MS = 24 * 3_600_000;

// bench/reports.mjs runs its measurement in the page through this hook.
(window as unknown as { __runReportsBench?: () => Promise<unknown> }).__runReportsBench = async () =>
  (await import("./reports-bench")).runReportsBench();

const messageOf = (e: unknown) => (e instanceof Error ? e.message : String(e));

type Kind = "daily" | "weekly" | "monthly" | "incident" | "spj" | "excel";

/** Active incidents for the consolidated report: HIGH/CRITICAL first choice, else all not closed. */
function incidentSelection(incidents: Incident[]): { list: Incident[]; label: string } {
  const open = incidents.filter((i) => i.status !== "CLOSED");
  const severe = open.filter((i) => i.severity === "HIGH" || i.severity === "CRITICAL");
  if (severe.length > 0) return { list: severe, label: `${severe.length} Insiden HIGH/CRITICAL aktif` };
  return { list: open, label: `${open.length} Insiden aktif` };
}

export function ReportsView() {
  const [now] = useState(() => new Date());
  const today = useMemo(() => {
    const d = new Date(now);
    d.setHours(0, 0, 0, 0);
    return d;
  }, [now]);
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
  const signedBy = profile?.kepalaName ?? null;

  async function run(kind: Kind, work: () => Promise<string | null>, failure: (m: string) => string) {
    setBusy(kind);
    try {
      const message = await work();
      if (message) toast.success(message);
    } catch (e) {
      toast.error(failure(messageOf(e)));
    } finally {
      setBusy(null);
    }
  }
  const pdfFailure = (m: string) => `Gagal generate PDF: ${m}`;

  const daily = () =>
    run(
      "daily",
      async () => {
        const end = today.getTime() + DAY_MS;
        const inDay = (d: Date | null) => !!d && d.getTime() >= today.getTime() && d.getTime() < end;
        await generateDailyReportPdf({
          date: today,
          profile,
          batches: batches.filter((b) => inDay(b.scheduledStartAt)),
          distributions: distributions.filter((e) => inDay(e.distribution.scheduledArrival)),
          qcLogs: qcLogs.filter((l) => inDay(l.performedAt)),
          signedBy,
        });
        return "Laporan Harian berhasil di-generate";
      },
      pdfFailure,
    );

  const weekly = () =>
    run(
      "weekly",
      async () => {
        const weekday = today.getDay();
        const monday = new Date(today);
        monday.setDate(today.getDate() + (weekday === 0 ? -6 : 1 - weekday));
        const sunday = new Date(monday);
        sunday.setDate(monday.getDate() + 6);
        sunday.setHours(23, 59, 59, 999);
        await generateWeeklyReportPdf({ ...all, periodStart: monday, periodEnd: sunday, signedBy });
        return "Laporan Mingguan berhasil di-generate";
      },
      pdfFailure,
    );

  const monthly = () =>
    run(
      "monthly",
      async () => {
        await generateMonthlyReportPdf({ ...all, month: today, signedBy });
        return "Laporan Bulanan berhasil di-generate";
      },
      pdfFailure,
    );

  const incident = () =>
    run(
      "incident",
      async () => {
        const { list, label } = incidentSelection(incidents);
        if (list.length === 0) {
          toast.info("Tidak ada insiden aktif untuk di-generate");
          return null;
        }
        await generateIncidentReportPdf({
          incidents: list,
          profile,
          schoolsById: new Map(schools.map((s) => [s.id, s])),
          batchesById: new Map(batches.map((b) => [b.id, b])),
          distributionsById: new Map(distributions.map((e) => [e.distribution.id, e.distribution])),
          signedBy,
          periodLabel: label,
        });
        return `Laporan Insiden berhasil di-generate (${list.length} insiden)`;
      },
      pdfFailure,
    );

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
        await makeWorkbook({ profile, stocks, transactions, distributions, batches, qcLogs, samples, incidents }, new Date());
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
