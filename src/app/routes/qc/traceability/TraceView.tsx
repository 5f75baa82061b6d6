import { useMemo, useState, type ReactNode } from "react";
import { Link } from "@tanstack/react-router";
import { useQueryClient } from "@tanstack/react-query";
import { AlertTriangle, ArrowLeft, FileText, Leaf, Pencil, Plus, Send, ShieldAlert } from "lucide-react";
import { useRecentAuditLogs } from "@/entities/audit-log";
import { distributionKeys, listDistributions, useDistribution } from "@/entities/distribution";
import { SEVERITY_TONE, useUpsertIncident, type Incident } from "@/entities/incident";
import { useIngredientsByIds } from "@/entities/ingredient";
import { useStocksWithRefsByIds } from "@/entities/ingredient-stock";
import { usePhotosByEntity } from "@/entities/photo";
import {
  STATUS_LABEL as BATCH_STATUS_LABEL,
  STATUS_TONE as BATCH_STATUS_TONE,
  useBatchUsages,
  type ProductionBatch,
} from "@/entities/production-batch";
import { useRecipe } from "@/entities/recipe";
import { useSchool, useSchools } from "@/entities/sekolah";
import { useSppgProfile } from "@/entities/sppg";
import { generateIncidentReportPdf } from "@/features/pdf-export";
import { useStockActions } from "@/features/stock-form";
import { COMPLIANCE, ROUTES } from "@/shared/constants";
import { formatDateShort, formatNumber, formatTime } from "@/shared/lib/format";
import { photoSrc } from "@/shared/lib/photo-storage";
import { cn } from "@/shared/lib/cn";
import { Button, Card, CardHeading, ConfirmDialog, Pill, toast } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import {
  AUDIT_WINDOW,
  PHOTO_SIZE,
  SEVERITY_LABEL,
  STATUS_LABEL_INC,
  STATUS_TONE_INC,
  arrivalTemperature,
  canEscalate,
  canRecallLine,
  escalatedIncident,
  holdingLabel,
  ingredientLines,
  isSerious,
  photoOrder,
  recallReason,
  timelineDot,
  timelineOf,
  traceSubtitle,
  traceTitle,
  type IngredientLine,
} from "./model";
import { errorMessage } from "@/shared/lib/error-message";

const timeOr = (d: Date | null | undefined) => (d ? formatTime(d) : "—");
const dateTime = (d: Date) => `${formatDateShort(d)} · ${formatTime(d)}`;

export interface TraceViewProps {
  incident: Incident | null;
  batch: ProductionBatch | null;
  distributionId: string | null;
  schoolId: string | null;
  onCreate: () => void;
  onEdit: () => void;
  onBack: () => void;
}

export function TraceView({ incident, batch, distributionId, schoolId, onCreate, onEdit, onBack }: TraceViewProps) {
  const client = useQueryClient();
  // The few records the chain shows are read by id, never whole lists.
  const school = useSchool(schoolId).data ?? null;
  const delivery = useDistribution(distributionId).data ?? null;
  const recipe = useRecipe(batch?.recipeId).data ?? null;
  const usagesQ = useBatchUsages(batch?.id);
  const usages = useMemo(() => usagesQ.data ?? [], [usagesQ.data]);
  const lots = useStocksWithRefsByIds(usages.map((u) => u.stockId)).data;
  const ingredients = useIngredientsByIds(usages.map((u) => u.ingredientId)).data;
  const incidentPhotos = usePhotosByEntity("INCIDENT", incident?.id).data;
  const batchPhotos = usePhotosByEntity("PRODUCTION", batch?.id).data;
  const deliveryPhotos = usePhotosByEntity("DISTRIBUTION", delivery?.id).data;
  const audit = useRecentAuditLogs(AUDIT_WINDOW).data;
  const profile = useSppgProfile().data ?? null;
  const schools = useSchools().data;
  const upsert = useUpsertIncident();
  const { recall } = useStockActions();

  const [recallLine, setRecallLine] = useState<IngredientLine | null>(null);
  const [escalateOpen, setEscalateOpen] = useState(false);
  const [generating, setGenerating] = useState(false);
  const [now] = useState(() => new Date());

  const lines = useMemo(() => ingredientLines(usages, lots ?? [], ingredients ?? []), [usages, lots, ingredients]);
  const timeline = useMemo(
    () => timelineOf(audit ?? [], [incident?.id, batch?.id, delivery?.id]),
    [audit, incident?.id, batch?.id, delivery?.id],
  );
  const photos = photoOrder(incidentPhotos, batch ? batchPhotos : undefined, delivery ? deliveryPhotos : undefined);

  const title = traceTitle(incident, batch?.batchNumber);
  const subtitle = traceSubtitle(incident, school?.name, recipe?.name);

  const actions = useMemo(
    () => (
      <>
        <Button
          variant="primary"
          leftIcon={<Plus size={14} aria-hidden="true" />}
          aria-label="Lapor Insiden Baru"
          onClick={onCreate}
        >
          Lapor Baru
        </Button>
        {incident && (
          <Button
            variant="secondary"
            className="trace-hide-narrow"
            leftIcon={<Pencil size={14} aria-hidden="true" />}
            aria-label="Edit Insiden"
            onClick={onEdit}
          >
            Edit
          </Button>
        )}
        <Button
          variant="secondary"
          className="trace-hide-medium"
          leftIcon={<ArrowLeft size={14} aria-hidden="true" />}
          aria-label="Kembali ke daftar insiden"
          onClick={onBack}
        >
          Daftar
        </Button>
      </>
    ),
    [incident, onCreate, onEdit, onBack],
  );

  const confirmRecall = async () => {
    const line = recallLine;
    if (!line?.lotNumber) return;
    // Failures are reported here so the dialog closes either way.
    try {
      const { recalled } = await recall(line.lotNumber, recallReason(incident, line.lotNumber));
      toast.success(`${recalled} stok ${line.ingredientName} di-recall.`);
    } catch (err) {
      toast.error(`Gagal recall. ${errorMessage(err)}`);
    }
  };

  const confirmEscalation = async () => {
    if (!incident) return;
    try {
      await upsert.mutateAsync(escalatedIncident(incident, new Date()));
      toast.success(`Insiden ${incident.incidentNumber} dieskalasi ke BGN.`);
    } catch (err) {
      toast.error(`Gagal eskalasi BGN. ${errorMessage(err)}`);
    }
  };

  const generatePdf = async () => {
    if (!incident) return;
    setGenerating(true);
    try {
      // Every delivery by id, read once when the report is made (shared with the list's cache).
      const deliveries = await client.fetchQuery({
        queryKey: distributionKeys.lists(),
        queryFn: () => listDistributions(),
      });
      await generateIncidentReportPdf({
        incidents: [incident],
        profile,
        schoolsById: new Map((schools ?? []).map((s) => [s.id, s])),
        batchesById: new Map(batch ? [[batch.id, batch]] : []),
        distributionsById: new Map(deliveries.map((d) => [d.id, d])),
        signedBy: profile?.kepalaName ?? null,
        periodLabel: `Insiden ${incident.incidentNumber}`,
      });
      toast.success(`Laporan ${incident.incidentNumber} di-generate.`);
    } catch (err) {
      toast.error(`Gagal generate PDF. ${errorMessage(err)}`);
    } finally {
      setGenerating(false);
    }
  };

  const serious = incident ? isSerious(incident.severity) : false;
  const hold = batch ? holdingLabel(batch.holdingTimeDeadline, now) : null;
  const temp = delivery ? arrivalTemperature(delivery.temperatureAtArrival) : null;

  return (
    <Screen
      title={title}
      subtitle={subtitle}
      breadcrumb={["Compliance", "Telusur Insiden", incident ? incident.incidentNumber : (batch?.batchNumber ?? "")]}
      actions={actions}
    >
      <div className="trace-page" data-testid="trace-view">
        {incident && (
          <Card className={cn("trace-incident", serious ? "trace-incident--red" : "trace-incident--amber")}>
            <span
              className={cn("trace-incident__mark", serious ? "trace-mark--red" : "trace-mark--amber")}
              aria-hidden="true"
            >
              <AlertTriangle size={20} />
            </span>
            <div className="trace-incident__body">
              <div className="trace-incident__head">
                <Pill tone={STATUS_TONE_INC[incident.status]}>{STATUS_LABEL_INC[incident.status]}</Pill>
                <Pill tone={SEVERITY_TONE[incident.severity]}>{SEVERITY_LABEL[incident.severity]}</Pill>
                <span className="mono trace-incident__number">{incident.incidentNumber}</span>
                <span className="trace-muted">· {dateTime(incident.reportedAt)}</span>
                {incident.reportSubmittedToBgn && <Pill tone="blue">Lapor BGN ✓</Pill>}
              </div>
              <p className="trace-incident__desc">{incident.description}</p>
              {incident.symptoms && <p className="trace-incident__symptoms">Gejala: {incident.symptoms}</p>}
            </div>
            {(incident.affectedStudentCount ?? 0) > 0 && (
              <div className="trace-incident__count">
                <span className="trace-muted">Siswa terdampak</span>
                <strong className="num">{incident.affectedStudentCount}</strong>
                <span className="trace-muted">Per laporan</span>
              </div>
            )}
          </Card>
        )}

        <div className="trace-layout">
          <Card className="trace-chain" data-testid="trace-chain">
            <CardHeading title="Rantai Telusur Lengkap">
              <Pill tone="stone">Backward</Pill>
              <Pill tone="stone">Forward</Pill>
            </CardHeading>

            {incident && (
              <div className="trace-node trace-node--end" data-testid="trace-end">
                <span className="trace-node__label">Insiden</span>
                <strong>{school?.name ?? "Sekolah belum diset"}</strong>
                <span className="trace-muted">
                  {delivery
                    ? `${formatNumber(delivery.portionsSent ?? 0)} porsi · ${delivery.actualArrival ? formatTime(delivery.actualArrival) : "belum tiba"}`
                    : "Distribusi belum diset"}
                </span>
                <span className="trace-connector" aria-hidden="true" />
              </div>
            )}

            {delivery && temp && (
              <section className="trace-block" data-testid="trace-delivery">
                <h4 className="trace-block__title">
                  Distribusi · <span className="mono">{delivery.distributionNumber}</span>
                </h4>
                <div className="trace-boxes trace-boxes--3">
                  <Box label="Driver" value={delivery.driverId ?? "—"} sub={delivery.vehicleNumber ?? "—"} />
                  <Box
                    label="Berangkat → Sampai"
                    value={`${timeOr(delivery.actualDeparture)} → ${timeOr(delivery.actualArrival)}`}
                    sub={`${formatNumber(delivery.portionsSent ?? 0)} porsi`}
                  />
                  <Box
                    label="Suhu sampai"
                    value={
                      <>
                        {temp.text}
                        {temp.mark && (
                          <span className={temp.mark === "✓" ? "trace-ok" : "trace-warn"}> {temp.mark}</span>
                        )}
                      </>
                    }
                    sub={`ambang ≥${COMPLIANCE.HOT_BOX_TEMP_MIN}°C`}
                  />
                </div>
              </section>
            )}

            {batch && hold && (
              <section className="trace-block" data-testid="trace-batch">
                <div className="trace-block__row">
                  <div>
                    <span className="trace-node__label">Batch Produksi</span>
                    <h4 className="trace-block__title mono">{batch.batchNumber}</h4>
                    <span className="trace-muted">
                      {recipe?.name ?? batch.recipeId} · {formatNumber(batch.actualPortions ?? batch.plannedPortions)}{" "}
                      porsi
                    </span>
                  </div>
                  <Pill tone={BATCH_STATUS_TONE[batch.status]}>{BATCH_STATUS_LABEL[batch.status]}</Pill>
                </div>
                <div className="trace-boxes trace-boxes--5">
                  <Box
                    label="Suhu akhir"
                    value={
                      batch.finalTemperature === null ? (
                        "—"
                      ) : (
                        <span
                          className={
                            batch.finalTemperature >= COMPLIANCE.COOK_CORE_TEMP_MIN ? "trace-ok" : "trace-warn"
                          }
                        >
                          {batch.finalTemperature}°C
                        </span>
                      )
                    }
                  />
                  <Box
                    label="Holding sisa"
                    value={<span className={hold.tone ? `trace-tone--${hold.tone}` : undefined}>{hold.text}</span>}
                  />
                  <Box label="Mulai masak" value={timeOr(batch.actualStartAt)} />
                  <Box
                    label="Cek visual"
                    value={batch.appearanceCheck === null ? "—" : batch.appearanceCheck ? "Lulus ✓" : "Gagal ✗"}
                  />
                  <Box label="Kepala produksi" value={batch.cookLeadId ?? "—"} />
                </div>
              </section>
            )}

            {batch && lines.length > 0 && (
              <section className="trace-block" data-testid="trace-ingredients">
                <h4 className="trace-block__title">Bahan Baku ({lines.length})</h4>
                <div className="trace-lots">
                  {lines.map((line) => (
                    <LotCard key={line.usage.id} line={line} onRecall={() => setRecallLine(line)} />
                  ))}
                </div>
              </section>
            )}
            {batch && usagesQ.isSuccess && lines.length === 0 && (
              <p className="trace-note" data-testid="trace-no-usage">
                Bahan terpakai belum dicatat di batch ini. Buka{" "}
                <Link to={ROUTES.productionDetail} params={{ id: batch.id }}>
                  detail produksi
                </Link>{" "}
                lalu tambah Bahan Terpakai untuk telusur backward.
              </p>
            )}
          </Card>

          <div className="trace-side">
            <Card data-testid="trace-timeline">
              <CardHeading title="Timeline Audit" />
              {timeline.length === 0 ? (
                <p className="trace-muted">Belum ada audit log untuk entitas ini.</p>
              ) : (
                <ol className="trace-timeline">
                  {timeline.map((e) => (
                    <li key={e.id}>
                      <span className={`trace-dot trace-dot--${timelineDot(e.action)}`} aria-hidden="true" />
                      <div>
                        <span className="trace-muted">{formatTime(e.timestamp)}</span>
                        <p className="trace-timeline__what">
                          {e.action} {e.entityType}
                        </p>
                        <p className="trace-muted">
                          {e.userId ?? "system"}
                          {e.notes ? ` · ${e.notes}` : ""}
                        </p>
                      </div>
                    </li>
                  ))}
                </ol>
              )}
            </Card>

            {photos.length > 0 && (
              <Card data-testid="trace-photos">
                <CardHeading title={`Foto Bukti (${photos.length})`} />
                <div className="trace-photos">
                  {photos.slice(0, PHOTO_SIZE).map((p) => (
                    <img
                      key={p.id}
                      src={photoSrc(p.filePath)}
                      alt={p.caption ?? p.filename}
                      title={p.caption ?? p.filename}
                      loading="lazy"
                    />
                  ))}
                </div>
                {photos.length > PHOTO_SIZE && (
                  <Link to={ROUTES.photos} className="trace-link">
                    Lihat semua di Galeri
                  </Link>
                )}
              </Card>
            )}

            <Card data-testid="trace-actions">
              <CardHeading title="Aksi Cepat" />
              <div className="trace-actions">
                {canEscalate(incident) && (
                  <Button
                    variant="primary"
                    className="ui-btn--danger"
                    leftIcon={<Send size={14} aria-hidden="true" />}
                    aria-label="Eskalasi insiden ke BGN"
                    title="Tandai insiden sudah dilaporkan ke BGN (Juknis §12.2.12 wajib HIGH/CRITICAL)"
                    onClick={() => setEscalateOpen(true)}
                  >
                    Eskalasi ke BGN
                  </Button>
                )}
                {incident && (
                  <Button
                    variant="secondary"
                    leftIcon={<Pencil size={14} aria-hidden="true" />}
                    title="Update status, root cause analysis, atau corrective action"
                    onClick={onEdit}
                  >
                    Edit insiden
                  </Button>
                )}
                {incident && (
                  <Button
                    variant="secondary"
                    leftIcon={<FileText size={14} aria-hidden="true" />}
                    title="Generate PDF laporan investigasi insiden (Juknis §12.2.12)"
                    aria-label="Generate laporan BGN PDF"
                    disabled={generating}
                    onClick={() => void generatePdf()}
                  >
                    {generating ? "Generating PDF…" : "Generate laporan BGN"}
                  </Button>
                )}
              </div>
              <p className="trace-note">
                <strong>Catatan:</strong> Recall stok ditangani per-bahan di kartu di sebelah kiri. Pilih bahan SUSPECT
                → klik <em>Recall</em>.
              </p>
            </Card>
          </div>
        </div>
      </div>

      <ConfirmDialog
        open={recallLine !== null}
        onClose={() => setRecallLine(null)}
        onConfirm={confirmRecall}
        variant="danger"
        title={`Recall ${recallLine?.ingredientName ?? ""}?`}
        description={`Semua stok ${recallLine?.ingredientName ?? ""} dengan batch number ${recallLine?.lotNumber ?? ""} akan di-set RECALLED. Tidak bisa dipakai lagi untuk produksi. Aksi ini dicatat di audit log.`}
        confirmLabel="Ya, Recall"
      />
      {incident && (
        <ConfirmDialog
          open={escalateOpen}
          onClose={() => setEscalateOpen(false)}
          onConfirm={confirmEscalation}
          variant="primary"
          title={`Eskalasi ${incident.incidentNumber} ke BGN?`}
          description={`Insiden ${SEVERITY_LABEL[incident.severity]} wajib dilaporkan ke BGN per Juknis §12.2.12. Status akan diset Investigasi + reportSubmittedToBgn = true + reportSubmittedAt = sekarang.`}
          confirmLabel="Ya, Eskalasi"
        />
      )}
    </Screen>
  );
}

function Box({ label, value, sub }: { label: string; value: ReactNode; sub?: string }) {
  return (
    <div className="trace-box">
      <span className="trace-box__label">{label}</span>
      <span className="trace-box__value">{value}</span>
      {sub !== undefined && <span className="trace-muted">{sub}</span>}
    </div>
  );
}

function LotCard({ line, onRecall }: { line: IngredientLine; onRecall: () => void }) {
  const recalled = line.status === "RECALLED";
  const qcFailed = !recalled && line.qcPassed === false;
  return (
    <div
      className={cn("trace-lot", recalled && "trace-lot--recalled", qcFailed && "trace-lot--qc")}
      data-lot-number={line.lotNumber ?? ""}
      data-testid="trace-lot"
    >
      {recalled && <span className="trace-lot__badge trace-lot__badge--red">RECALLED</span>}
      {qcFailed && <span className="trace-lot__badge trace-lot__badge--amber">QC GAGAL</span>}
      <strong className="trace-lot__name">{line.ingredientName}</strong>
      <span className="mono trace-lot__number">{line.lotNumber ?? "—"}</span>
      <span className="trace-lot__supplier">
        <Leaf size={12} aria-hidden="true" /> {line.supplierName ?? "—"}
        {line.isLocalUMKM && <Pill tone="green">UMKM</Pill>}
      </span>
      <span className="trace-muted">
        {line.receivedAt ? formatDateShort(line.receivedAt) : "—"} · {formatNumber(line.usage.quantityUsed)}{" "}
        {line.usage.unit}
      </span>
      {canRecallLine(line) && (
        <button
          type="button"
          className="trace-lot__recall"
          aria-label={`Recall semua stok ${line.ingredientName} batch ${line.lotNumber}`}
          onClick={onRecall}
        >
          <ShieldAlert size={12} aria-hidden="true" /> Recall
        </button>
      )}
    </div>
  );
}
