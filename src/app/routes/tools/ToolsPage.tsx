import { useCallback, useMemo, useState, type ReactNode } from "react";
import { Link, useNavigate, type LinkProps } from "@tanstack/react-router";
import type { UseQueryResult } from "@tanstack/react-query";
import {
  Apple,
  ArrowRight,
  BellRing,
  Calculator,
  Camera,
  ChartColumn,
  ChefHat,
  CircleCheckBig,
  Coins,
  FileSpreadsheet,
  FileText,
  Megaphone,
  MessageCircle,
  Phone,
  Ruler,
  ScanLine,
  ScanSearch,
  Search,
  Siren,
  Sparkles,
  Thermometer,
  type LucideIcon,
} from "lucide-react";
import { useSppgProfile } from "@/entities/sppg";
import { useStocksWithRefs } from "@/entities/ingredient-stock";
import { useTransactions } from "@/entities/transaction";
import { useDistributionsWithSchool } from "@/entities/distribution";
import { useBatches } from "@/entities/production-batch";
import { useQcLogs } from "@/entities/qc-log";
import { useSamples } from "@/entities/sample-bank";
import { useIncidents } from "@/entities/incident";
import { useSuppliers } from "@/entities/supplier";
import {
  AkgCalculatorModal,
  PortionCalculatorModal,
  RecipeScalerModal,
  TraceabilitySearchModal,
  UnitConverterModal,
} from "@/features/quick-tools";
import { QrScannerModal } from "@/features/qr-scanner";
import { Button, Card, cn, toast } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import {
  SEARCH_USAGE_KEY,
  TOOL_GROUPS,
  activeCount,
  countUse,
  mostUsed,
  readUsageCounts,
  writeUsageCounts,
  type ToolAction,
  type ToolDialog,
  type ToolEntry,
  type UsageCounts,
} from "./model";
import { makeSpj, makeWorkbook } from "./actions";
import "./tools.css";
import { errorMessage } from "@/shared/lib/error-message";

const ICONS: Record<string, LucideIcon> = {
  "scan-lot": ScanLine,
  "temp-manual": Thermometer,
  "photo-quick": Camera,
  "confirm-receipt": CircleCheckBig,
  "calc-portion": Calculator,
  "calc-akg": Apple,
  "calc-cost": Coins,
  "calc-unit": Ruler,
  "recipe-scaler": ChefHat,
  "print-spj": FileText,
  "export-excel": FileSpreadsheet,
  "incident-fast": Siren,
  "weekly-summary": ChartColumn,
  "whatsapp-broadcast": MessageCircle,
  "supplier-contact": Phone,
  "shift-ping": BellRing,
  "bgn-escalation": Megaphone,
};

const SEARCH_DESCRIPTION =
  "Cari lot bahan, batch produksi, distribusi, sampel, atau insiden — lookup <60 detik (PRD §10.8.3)";
const BUSY_LABEL: Record<ToolAction, string> = { spj: "Membuat SPJ PDF…", excel: "Membuat file Excel…" };

/** The query's records, read once more when they have not arrived yet; a failed read throws. */
async function dataOf<T>(q: UseQueryResult<T>): Promise<T> {
  if (q.isSuccess) return q.data;
  const r = await q.refetch({ throwOnError: true });
  return r.data as T;
}

type OpenDialog = ToolDialog | "search" | null;

export default function QuickToolsPage() {
  const navigate = useNavigate();
  const [counts, setCounts] = useState<UsageCounts>(() => readUsageCounts());
  const [dialog, setDialog] = useState<OpenDialog>(null);
  const [scanned, setScanned] = useState("");
  const [busy, setBusy] = useState<Record<ToolAction, boolean>>({ spj: false, excel: false });

  // Read as soon as the screen opens, so an action starts without waiting.
  const profile = useSppgProfile();
  const stocks = useStocksWithRefs();
  const transactions = useTransactions();
  const distributions = useDistributionsWithSchool();
  const batches = useBatches();
  const qcLogs = useQcLogs();
  const samples = useSamples();
  const incidents = useIncidents();
  const suppliers = useSuppliers();

  const countUseOf = useCallback((key: string) => {
    setCounts((current) => {
      const next = countUse(current, key);
      writeUsageCounts(next);
      return next;
    });
  }, []);

  const openSearch = useCallback(() => {
    countUseOf(SEARCH_USAGE_KEY);
    setDialog("search");
  }, [countUseOf]);

  const runAction = async (action: ToolAction) => {
    if (busy[action]) return;
    setBusy((b) => ({ ...b, [action]: true }));
    try {
      if (action === "spj") {
        await makeSpj(new Date(), await dataOf(profile), await dataOf(transactions), await dataOf(suppliers));
        toast.success("SPJ PDF berhasil dibuat. Cek folder Downloads.");
      } else {
        await makeWorkbook(
          {
            profile: await dataOf(profile),
            stocks: await dataOf(stocks),
            transactions: await dataOf(transactions),
            distributions: await dataOf(distributions),
            batches: await dataOf(batches),
            qcLogs: await dataOf(qcLogs),
            samples: await dataOf(samples),
            incidents: await dataOf(incidents),
          },
          new Date(),
        );
        toast.success("Excel berhasil dibuat. Cek folder Downloads.");
      }
    } catch (e) {
      toast.error(
        action === "spj"
          ? `Gagal cetak SPJ. Coba lagi. (${errorMessage(e)})`
          : `Gagal membuat Excel. Coba lagi. (${errorMessage(e)})`,
      );
    } finally {
      setBusy((b) => ({ ...b, [action]: false }));
    }
  };

  /** What a card or a most-used tile does; disabled tools do nothing and count nothing. */
  const activate = (tool: ToolEntry) => {
    if (tool.kind === "disabled") return;
    if (tool.kind === "action" && busy[tool.action]) return;
    countUseOf(tool.key);
    if (tool.kind === "modal") setDialog(tool.dialog);
    else if (tool.kind === "action") void runAction(tool.action);
    else void navigate({ to: tool.to as LinkProps["to"] });
  };

  const tiles = mostUsed(counts);

  const actions = useMemo(
    () => (
      <Button leftIcon={<Search size={14} aria-hidden="true" />} onClick={openSearch}>
        Cari Traceability
      </Button>
    ),
    [openSearch],
  );

  const closeDialog = () => setDialog(null);

  return (
    <Screen
      title="Alat Cepat"
      subtitle="Kalkulator porsi & gizi, telusur lot bahan, dan jalan pintas ke modul utama"
      breadcrumb={["Alat Cepat"]}
      actions={actions}
    >
      <div className="tools">
        {tiles.length > 0 && (
          <Card className="tools-recent" data-testid="most-used">
            <div className="tools-recent__head">
              <h2 className="tools-recent__title">
                <Sparkles size={14} aria-hidden="true" /> Sering digunakan oleh Anda
              </h2>
              <span className="tools-recent__count">{tiles.length} tool teratas</span>
            </div>
            <div className="tools-recent__tiles">
              {tiles.map(({ tool, count }) => (
                <ToolTrigger
                  key={tool.key}
                  tool={tool}
                  className={cn("tools-tile", `qt-tone--${tool.tone}`)}
                  onActivate={() => activate(tool)}
                  dataAttr="tile"
                >
                  <ToolIcon tool={tool} />
                  <span className="tools-tile__texts">
                    <span className="tools-tile__name">{tool.name}</span>
                    <span className="tools-tile__count">{count}× digunakan</span>
                  </span>
                  <ArrowRight size={14} aria-hidden="true" className="tools-tile__arrow" />
                </ToolTrigger>
              ))}
            </div>
          </Card>
        )}

        <button type="button" className="tools-featured" onClick={openSearch} data-testid="featured-search">
          <span className="tools-featured__icon">
            <ScanSearch size={22} aria-hidden="true" />
          </span>
          <span className="tools-featured__texts">
            <span className="tools-featured__title display">Pencarian Traceability Global</span>
            <span className="tools-featured__desc">{SEARCH_DESCRIPTION}</span>
          </span>
          <ArrowRight size={18} aria-hidden="true" className="tools-featured__arrow" />
        </button>

        {TOOL_GROUPS.map((group) => (
          <section key={group.name} className="tools-group" aria-label={group.name}>
            <div className="tools-group__head">
              <h2 className="tools-group__title">{group.name}</h2>
              <span className="tools-group__count">
                {activeCount(group)}/{group.tools.length} aktif
              </span>
            </div>
            <div className="tools-grid">
              {group.tools.map((tool) => {
                const working = tool.kind === "action" && busy[tool.action];
                return (
                  <ToolTrigger
                    key={tool.key}
                    tool={tool}
                    className={cn("tools-card", `qt-tone--${tool.tone}`, tool.kind === "disabled" && "is-disabled")}
                    onActivate={() => activate(tool)}
                    busy={working}
                    blocked={working && tool.kind === "action" && tool.action === "excel"}
                    dataAttr="card"
                  >
                    <ToolIcon tool={tool} />
                    <span className="tools-card__name">{tool.name}</span>
                    <span className="tools-card__desc">{tool.desc}</span>
                    <span className="tools-card__cta">
                      {working && tool.kind === "action" ? BUSY_LABEL[tool.action] : tool.cta}
                      {tool.kind !== "disabled" && !working && <ArrowRight size={13} aria-hidden="true" />}
                    </span>
                  </ToolTrigger>
                );
              })}
            </div>
          </section>
        ))}
      </div>

      <TraceabilitySearchModal
        open={dialog === "search"}
        onClose={() => {
          setDialog(null);
          // A scanned code is handed to the search once.
          setScanned("");
        }}
        initialQuery={scanned}
      />
      <QrScannerModal
        open={dialog === "scanner"}
        onClose={() => setDialog((d) => (d === "scanner" ? null : d))}
        onResult={(text) => {
          setScanned(text);
          setDialog("search");
        }}
        title="Scan QR Lot Bahan"
      />
      <AkgCalculatorModal open={dialog === "akg"} onClose={closeDialog} />
      <PortionCalculatorModal open={dialog === "portion"} onClose={closeDialog} />
      <RecipeScalerModal open={dialog === "scaler"} onClose={closeDialog} />
      <UnitConverterModal open={dialog === "unit"} onClose={closeDialog} />
    </Screen>
  );
}

function ToolIcon({ tool }: { tool: ToolEntry }) {
  const Icon = ICONS[tool.key] ?? Sparkles;
  return (
    <span className="tools-icon">
      <Icon size={18} aria-hidden="true" />
    </span>
  );
}

/** A link for link tools (so it can open like one), a button otherwise, an inert box when disabled. */
function ToolTrigger({
  tool,
  className,
  onActivate,
  busy = false,
  blocked = false,
  dataAttr,
  children,
}: {
  tool: ToolEntry;
  className: string;
  onActivate: () => void;
  busy?: boolean;
  blocked?: boolean;
  dataAttr: "card" | "tile";
  children: ReactNode;
}) {
  const data = { [`data-${dataAttr}`]: tool.key, "data-kind": tool.kind };
  if (tool.kind === "disabled") {
    return (
      <div className={className} aria-disabled="true" title="Belum tersedia · v0.5" {...data}>
        {children}
      </div>
    );
  }
  if (tool.kind === "link") {
    return (
      <Link
        to={tool.to as LinkProps["to"]}
        className={className}
        onClick={(e) => {
          // The navigation itself is the link's; only the use is counted here.
          e.preventDefault();
          onActivate();
        }}
        {...data}
      >
        {children}
      </Link>
    );
  }
  return (
    <button
      type="button"
      className={cn(className, busy && "is-busy")}
      onClick={onActivate}
      disabled={blocked}
      aria-busy={busy || undefined}
      {...data}
    >
      {children}
    </button>
  );
}
