import { useCallback, useMemo, useState } from "react";
import { Check, Clock, Eye, FileText, ShieldCheck, Download, Send } from "lucide-react";
import { useMenusWithRecipe } from "@/entities/daily-menu";
import { useDistributionsWithSchool } from "@/entities/distribution";
import { useIncidents } from "@/entities/incident";
import { useStocksWithRefs } from "@/entities/ingredient-stock";
import { usePhotos } from "@/entities/photo";
import { useBatches } from "@/entities/production-batch";
import { useQcLogs } from "@/entities/qc-log";
import { useSamples } from "@/entities/sample-bank";
import { useSchools } from "@/entities/sekolah";
import { useSppgProfile } from "@/entities/sppg";
import { useTransactions } from "@/entities/transaction";
import { cn } from "@/shared/lib/cn";
import {
  Button,
  Card,
  DataTable,
  ErrorCard,
  Pill,
  RowAction,
  RowActions,
  RowActionsHead,
  Skeleton,
  toast,
} from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { generateReport } from "./generate";
import {
  REPORT_LABEL,
  complianceChecks,
  complianceSummary,
  manifestRows,
  type ReportKind,
  type ReportRecords,
} from "./model";
import "./reports.css";
import { errorMessage } from "@/shared/lib/error-message";

export default function ReportsPage() {
  // One moment for the whole visit: the checks follow the records, not the clock.
  const [now] = useState(() => new Date());
  const [generating, setGenerating] = useState<ReportKind | null>(null);

  const profileQ = useSppgProfile();
  const samplesQ = useSamples();
  const batchesQ = useBatches();
  const distributionsQ = useDistributionsWithSchool();
  const stocksQ = useStocksWithRefs();
  const transactionsQ = useTransactions();
  const qcLogsQ = useQcLogs();
  const photosQ = usePhotos();
  const menusQ = useMenusWithRecipe();
  const incidentsQ = useIncidents();
  const schoolsQ = useSchools();
  const reads = [
    profileQ,
    samplesQ,
    batchesQ,
    distributionsQ,
    stocksQ,
    transactionsQ,
    qcLogsQ,
    photosQ,
    menusQ,
    incidentsQ,
    schoolsQ,
  ];
  // Checks over half-read records would show failures that are not there.
  const loading = reads.some((q) => q.isPending);
  const failure = reads.find((q) => q.error)?.error ?? null;
  const profile = profileQ.data ?? null;
  const samples = samplesQ.data;
  const batches = batchesQ.data;
  const distributions = distributionsQ.data;
  const stocks = stocksQ.data;
  const transactions = transactionsQ.data;
  const qcLogs = qcLogsQ.data;
  const photos = photosQ.data;
  const menus = menusQ.data;
  const incidents = incidentsQ.data;
  const schools = schoolsQ.data;

  const records: ReportRecords = useMemo(
    () => ({
      profile,
      batches: batches ?? [],
      distributions: distributions ?? [],
      qcLogs: qcLogs ?? [],
      samples: samples ?? [],
      menus: menus ?? [],
      incidents: incidents ?? [],
      stocks: stocks ?? [],
      transactions: transactions ?? [],
      schools: schools ?? [],
    }),
    [profile, batches, distributions, qcLogs, samples, menus, incidents, stocks, transactions, schools],
  );
  const plainDistributions = useMemo(() => records.distributions.map((e) => e.distribution), [records.distributions]);
  const checks = useMemo(
    () =>
      complianceChecks(
        {
          samples: records.samples,
          batches: records.batches,
          distributions: plainDistributions,
          stocks: records.stocks,
          transactions: records.transactions,
          qcLogs: records.qcLogs,
          photos: photos ?? [],
          menus: records.menus,
          incidents: records.incidents,
        },
        now,
      ),
    [records, plainDistributions, photos, now],
  );
  const summary = complianceSummary(checks);
  const manifest = manifestRows(now, records.incidents);

  const run = useCallback(
    async (kind: ReportKind) => {
      setGenerating(kind);
      try {
        const message = await generateReport(kind, records, now);
        if (message) toast.success(message);
      } catch (err) {
        toast.error(`Gagal generate PDF: ${errorMessage(err)}`);
      } finally {
        setGenerating(null);
      }
    },
    [records, now],
  );

  // A report of half-read records would be wrong: the buttons wait for the reads too.
  const busy = generating !== null || loading;
  const dailyBusy = generating === "harian";
  const actions = useMemo(
    () => (
      <>
        <Button
          variant="secondary"
          leftIcon={<Send size={14} aria-hidden="true" />}
          disabled
          title="Submit ke Portal BGN belum tersedia (v0.5)"
        >
          Submit ke Portal BGN
        </Button>
        <Button
          variant="primary"
          leftIcon={<FileText size={14} aria-hidden="true" />}
          title="Generate Laporan Harian PDF"
          disabled={busy}
          onClick={() => void run("harian")}
        >
          <span className="reports-wide">{dailyBusy ? "Generating…" : "Generate Laporan Harian"}</span>
          <span className="reports-narrow">{dailyBusy ? "…" : "Generate"}</span>
        </Button>
      </>
    ),
    [busy, dailyBusy, run],
  );

  return (
    <Screen
      title="Laporan BGN"
      subtitle={
        loading ? undefined : `Status compliance: ${summary.passing}/${summary.total} mandat lulus · audit-ready`
      }
      breadcrumb={["Insight", "Laporan BGN"]}
      actions={actions}
    >
      <div className="reports-page">
        <Card data-testid="compliance-card">
          <div className="reports-check-head">
            <span
              className={cn("reports-shield", summary.allOk ? "reports-shield--ok" : "reports-shield--warn")}
              aria-hidden="true"
            >
              <ShieldCheck size={22} />
            </span>
            <div className="reports-check-head__text">
              <h3>Checklist Audit BGN — Juknis 2026</h3>
              <p>
                {summary.passing} dari {summary.total} mandat compliant
                {summary.failing > 0 ? ` · ${summary.failing} perlu perbaikan` : ""}
              </p>
            </div>
            {summary.allOk ? (
              <Pill tone="green">
                <Check size={12} aria-hidden="true" /> Audit-Ready
              </Pill>
            ) : (
              <Pill tone="amber">
                <Clock size={12} aria-hidden="true" /> Perlu Perbaikan
              </Pill>
            )}
          </div>
          {failure ? (
            <ErrorCard title="Gagal memuat data compliance" error={failure} />
          ) : loading ? (
            <div className="reports-checks" aria-busy="true">
              {Array.from({ length: 10 }, (_, i) => (
                <Skeleton key={i} height={58} />
              ))}
            </div>
          ) : (
            <ul className="reports-checks">
              {checks.map((c) => (
                <li
                  key={c.item}
                  className={cn("reports-check", c.ok ? "reports-check--ok" : "reports-check--warn")}
                  data-ok={c.ok ? "1" : "0"}
                >
                  <span className="reports-check__badge" aria-hidden="true">
                    {c.ok ? <Check size={14} /> : <Clock size={14} />}
                  </span>
                  <div>
                    <strong className="reports-check__item">{c.item}</strong>
                    <p className="reports-check__detail">{c.detail}</p>
                  </div>
                </li>
              ))}
            </ul>
          )}
        </Card>

        <Card data-testid="manifest-card">
          <div className="reports-manifest-head">
            <h3>Template Laporan</h3>
            <span>PDF generation defer ke v0.5 — saat ini menampilkan manifest data</span>
          </div>
          <DataTable>
            <thead>
              <tr>
                <th>Jenis</th>
                <th>Periode</th>
                <th>Termasuk</th>
                <th>Status</th>
                <RowActionsHead />
              </tr>
            </thead>
            <tbody>
              {manifest.map((row) => {
                const label = REPORT_LABEL[row.kind];
                return (
                  <tr key={row.kind} data-report={row.kind}>
                    <td>
                      <span className="reports-kind">
                        <span
                          className={cn("reports-kind__tile", row.kind === "insiden" && "reports-kind__tile--red")}
                          aria-hidden="true"
                        >
                          <FileText size={14} />
                        </span>
                        <strong>{label}</strong>
                      </span>
                    </td>
                    <td className="reports-period">{row.period}</td>
                    <td>
                      <span className="reports-pills">
                        {row.includes.map((t) => (
                          <Pill key={t} tone="gray">
                            {t}
                          </Pill>
                        ))}
                      </span>
                    </td>
                    <td>
                      {row.ready ? (
                        <Pill tone="amber">
                          <Clock size={12} aria-hidden="true" /> Data siap
                        </Pill>
                      ) : (
                        <Pill tone="gray">Draft</Pill>
                      )}
                    </td>
                    <RowActions>
                      <RowAction
                        label={`Preview ${label}`}
                        title="Preview belum tersedia"
                        disabled
                        icon={<Eye size={14} aria-hidden="true" />}
                      />
                      <RowAction
                        label={`Download PDF Laporan ${label}`}
                        title={row.ready ? `Download PDF Laporan ${label}` : `Download PDF ${label} defer ke v0.5`}
                        disabled={busy || !row.ready}
                        onClick={() => void run(row.kind)}
                        icon={
                          generating === row.kind ? (
                            <Clock size={14} className="reports-pulse" aria-hidden="true" />
                          ) : (
                            <Download size={14} aria-hidden="true" />
                          )
                        }
                      />
                    </RowActions>
                  </tr>
                );
              })}
            </tbody>
          </DataTable>
        </Card>
      </div>
    </Screen>
  );
}
