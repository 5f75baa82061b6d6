import { getRouteApi, Link } from "@tanstack/react-router";
import { ArrowLeft, Clock, Printer, Thermometer, Truck, Users, Wallet, FlaskConical } from "lucide-react";
import { useDistributions } from "@/entities/distribution";
import { useStocksWithRefs } from "@/entities/ingredient-stock";
import { STATUS_LABEL, STATUS_TONE, useBatch, useBatchUsages, type ProductionBatch } from "@/entities/production-batch";
import { useRecipeWithIngredients } from "@/entities/recipe";
import { useSamples } from "@/entities/sample-bank";
import { useSchools } from "@/entities/sekolah";
import { BatchIngredientUsageCard } from "@/features/lot-usage";
import { openPrintLabel } from "@/features/print-label";
import { COMPLIANCE } from "@/shared/constants";
import { formatDateLong, formatNumber, formatRelativeTime, formatRupiah, formatTime } from "@/shared/lib/format";
import { roundHalfUp } from "@/shared/lib/round";
import { Button, Card, CardHeading, EmptyState, Pill, Skeleton, cn, toast } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { HoldingCountdown } from "./HoldingCountdown";
import { batchLabel, timelineSteps } from "./model";
import "./production-detail.css";

const TEMP_MIN = COMPLIANCE.COOK_CORE_TEMP_MIN;

function BackLink({ children = "Kembali" }: { children?: string }) {
  return (
    <Link to="/operations/production" className="ui-btn ui-btn--secondary ui-btn--sm">
      <ArrowLeft size={14} aria-hidden="true" />
      {children}
    </Link>
  );
}

const route = getRouteApi("/operations/production/$id");

// Keyed by the batch, so opening another batch starts with a fresh page.
export default function ProductionDetailPage() {
  const { id } = route.useParams();
  return <BatchPage key={id} id={id} />;
}

function BatchPage({ id }: { id: string }) {
  const query = useBatch(id);

  if (query.isPending) {
    return (
      <Screen title="Memuat detail batch…" breadcrumb={["Operasional", "Produksi", "Loading…"]}>
        <div className="prod-detail" aria-busy="true">
          <div className="ui-kpi-grid">
            {[0, 1, 2, 3].map((i) => (
              <Skeleton key={i} height={92} />
            ))}
          </div>
          <Skeleton height={120} />
          <Skeleton height={220} />
        </div>
      </Screen>
    );
  }

  if (query.isError || !query.data) {
    return (
      <Screen title="Batch tidak ditemukan" breadcrumb={["Operasional", "Produksi", "Tidak Ditemukan"]}>
        <Card>
          <EmptyState
            title="Batch tidak ditemukan"
            description={
              query.isError
                ? `Error memuat data: ${query.error.message}`
                : `Batch produksi dengan ID "${id}" tidak ada di database.`
            }
            action={<BackLink>Kembali ke Produksi</BackLink>}
          />
        </Card>
      </Screen>
    );
  }

  return <BatchDetail batch={query.data} />;
}

function BatchDetail({ batch }: { batch: ProductionBatch }) {
  const recipeQuery = useRecipeWithIngredients(batch.recipeId);
  const usages = useBatchUsages(batch.id);
  const lots = useStocksWithRefs();
  const distributions = useDistributions();
  const samples = useSamples();
  const schools = useSchools();
  const now = new Date();

  const recipe = recipeQuery.data ?? undefined;
  const recipeName = recipe?.recipe.name;
  const title = recipeName ?? `Batch ${batch.batchNumber}`;
  const scheduled = batch.scheduledStartAt
    ? `${formatDateLong(batch.scheduledStartAt)} ${formatTime(batch.scheduledStartAt)}`
    : "belum dijadwalkan";

  // Called straight from the click: the web view allows pop-ups only there.
  const printLabel = () => {
    if (!openPrintLabel(batchLabel(batch, recipeName, new Date()))) {
      toast.error("Popup diblokir browser. Izinkan popup untuk dashboard ini.");
    }
  };

  const actions = (
    <>
      <Button
        variant="dark"
        leftIcon={<Printer size={14} aria-hidden="true" />}
        title="Cetak label 80mm untuk hot box"
        onClick={printLabel}
      >
        Cetak Label
      </Button>
      <BackLink />
    </>
  );

  const temp = batch.finalTemperature;
  const tempTone = temp === null ? "none" : temp >= TEMP_MIN ? "ok" : "low";
  const linkedDeliveries = (distributions.data ?? []).filter((d) => d.batchId === batch.id);
  const linkedSamples = (samples.data ?? []).filter((s) => s.batchId === batch.id);
  const schoolName = new Map((schools.data ?? []).map((s) => [s.id, s.name]));
  const showCosts = batch.totalCost !== null || batch.laborCost !== null;
  const costRows: [string, number | null, boolean][] = [
    ["Biaya bahan", batch.totalIngredientCost, false],
    ["Biaya tenaga", batch.laborCost, false],
    ["Utilitas", batch.utilityCost, false],
    ["Total batch", batch.totalCost, true],
  ];

  return (
    <Screen
      title={title}
      subtitle={`${batch.batchNumber} · ${batch.plannedPortions} porsi · ${scheduled}`}
      breadcrumb={["Operasional", "Produksi", batch.batchNumber]}
      actions={actions}
    >
      <div className="prod-detail">
        <div className="ui-kpi-grid">
          <Card className="prod-fig" data-figure="status">
            <p className="prod-fig__label">Status</p>
            <Pill tone={STATUS_TONE[batch.status] ?? "gray"}>{STATUS_LABEL[batch.status] ?? batch.status}</Pill>
          </Card>
          <Card className="prod-fig" data-figure="portions">
            <p className="prod-fig__label">Porsi Aktual</p>
            <p className="prod-fig__value display num">
              {batch.actualPortions === null ? "—" : formatNumber(batch.actualPortions)}
              <span className="prod-fig__unit"> / {formatNumber(batch.plannedPortions)}</span>
            </p>
          </Card>
          <Card className="prod-fig" data-figure="temperature">
            <p className="prod-fig__label">Suhu Inti</p>
            <p className={cn("prod-fig__value display num prod-fig__temp", `is-${tempTone}`)} data-tone={tempTone}>
              <Thermometer size={18} aria-hidden="true" />
              {temp === null ? "—" : `${temp}°C`}
              {temp !== null && <span className="prod-fig__unit">target ≥{TEMP_MIN}°C</span>}
            </p>
          </Card>
          <Card className="prod-fig" data-figure="cost">
            <p className="prod-fig__label">Biaya / Porsi</p>
            <p className="prod-fig__value display num">
              {batch.costPerPortion === null || batch.costPerPortion === 0
                ? "—"
                : formatRupiah(roundHalfUp(batch.costPerPortion))}
            </p>
          </Card>
        </div>

        <div className="prod-detail__columns">
          <div className="prod-detail__main">
            <HoldingCountdown batch={batch} now={now} />

            <Card>
              <CardHeading
                title={
                  <span className="prod-detail__heading">
                    <Clock size={16} aria-hidden="true" /> Timeline Produksi
                  </span>
                }
              />
              <ol className="prod-timeline">
                {timelineSteps(batch).map((step) => (
                  <li
                    key={step.label}
                    className={cn("prod-timeline__step", step.done && "is-done", step.deadline && "is-deadline")}
                    data-done={step.done ? "1" : "0"}
                  >
                    <span className="prod-timeline__dot" aria-hidden="true" />
                    <div>
                      <p className="prod-timeline__label">{step.label}</p>
                      <p className="prod-timeline__at">{step.text}</p>
                    </div>
                  </li>
                ))}
              </ol>
            </Card>

            {recipe && (
              <BatchIngredientUsageCard
                batch={batch}
                recipe={recipe}
                recorded={usages.data ?? []}
                lots={lots.data ?? []}
              />
            )}
          </div>

          <aside className="prod-detail__side">
            {showCosts && (
              <Card data-card="costs">
                <CardHeading
                  title={
                    <span className="prod-detail__heading">
                      <Wallet size={16} aria-hidden="true" /> Biaya Batch
                    </span>
                  }
                />
                <dl className="prod-kv">
                  {costRows
                    .filter(([, value]) => value !== null)
                    .map(([label, value, bold]) => (
                      <div key={label} className={cn("prod-kv__row", bold && "is-total")}>
                        <dt>{label}</dt>
                        <dd className="num">{formatRupiah(roundHalfUp(value as number))}</dd>
                      </div>
                    ))}
                </dl>
              </Card>
            )}

            {(batch.cookLeadId || batch.cookTeam) && (
              <Card data-card="team">
                <CardHeading
                  title={
                    <span className="prod-detail__heading">
                      <Users size={16} aria-hidden="true" /> Tim Masak
                    </span>
                  }
                />
                <dl className="prod-kv">
                  {batch.cookLeadId && (
                    <div className="prod-kv__row">
                      <dt>Kepala masak</dt>
                      <dd>{batch.cookLeadId}</dd>
                    </div>
                  )}
                  {batch.cookTeam && (
                    <div className="prod-kv__row">
                      <dt>Tim</dt>
                      <dd>{batch.cookTeam}</dd>
                    </div>
                  )}
                </dl>
              </Card>
            )}

            <Card data-card="deliveries">
              <CardHeading
                title={
                  <span className="prod-detail__heading">
                    <Truck size={16} aria-hidden="true" /> Distribusi Terkait
                  </span>
                }
              >
                <Pill tone="gray">{linkedDeliveries.length}</Pill>
              </CardHeading>
              {linkedDeliveries.length === 0 ? (
                <p className="prod-detail__none">Belum ada distribusi untuk batch ini</p>
              ) : (
                <ul className="prod-links">
                  {linkedDeliveries.map((d) => (
                    <li key={d.id}>
                      <Link to="/operations/distribution" className="prod-links__item">
                        <span className="prod-links__main">
                          <span className="prod-links__name">
                            {schoolName.get(d.schoolId) ?? "(sekolah tidak diketahui)"}
                          </span>
                          <span className="prod-links__sub mono">
                            {d.distributionNumber} · {d.portionsSent} porsi
                          </span>
                        </span>
                        <Pill tone="gray">{d.status}</Pill>
                      </Link>
                    </li>
                  ))}
                </ul>
              )}
            </Card>

            <Card data-card="samples">
              <CardHeading
                title={
                  <span className="prod-detail__heading">
                    <FlaskConical size={16} aria-hidden="true" /> Bank Sampel
                  </span>
                }
              >
                <Pill tone="gray">{linkedSamples.length}</Pill>
              </CardHeading>
              {linkedSamples.length === 0 ? (
                <p className="prod-detail__amber">
                  Belum ada sampel disimpan untuk batch ini. Juknis §7.1 wajib simpan ≥24 jam pasca produksi.
                </p>
              ) : (
                <ul className="prod-links">
                  {linkedSamples.map((s) => (
                    <li key={s.id} className="prod-links__item">
                      <span className="prod-links__main">
                        <span className="prod-links__name mono">{s.sampleNumber}</span>
                        <span className="prod-links__sub">
                          Disimpan {formatRelativeTime(s.storedAt)} · expires {formatRelativeTime(s.expiresAt)}
                        </span>
                      </span>
                      <Pill tone={s.status === "STORED" ? "green" : "gray"}>{s.status}</Pill>
                    </li>
                  ))}
                </ul>
              )}
            </Card>
          </aside>
        </div>
      </div>
    </Screen>
  );
}
