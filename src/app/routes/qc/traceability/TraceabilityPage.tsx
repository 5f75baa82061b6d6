import { useMemo, useState } from "react";
import { getRouteApi } from "@tanstack/react-router";
import { AlertTriangle, Plus } from "lucide-react";
import { SEVERITY_TONE, useIncidents, type Incident } from "@/entities/incident";
import { useBatch } from "@/entities/production-batch";
import { IncidentFormModal } from "@/features/incident-form";
import { Button, Card, CardHeading, ListFrame, ListSkeleton, Pill, Skeleton } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import {
  SEVERITY_LABEL,
  STATUS_LABEL_INC,
  STATUS_TONE_INC,
  markTone,
  pickerLines,
  pickerSubtitle,
  resolveTrace,
  showsTrace,
} from "./model";
import { TraceView } from "./TraceView";
import "./traceability.css";

const route = getRouteApi("/qc/traceability");

export default function TraceabilityPage() {
  const search = route.useSearch();
  const navigate = route.useNavigate();
  const incidentsQ = useIncidents();
  const incidents = useMemo(() => incidentsQ.data ?? [], [incidentsQ.data]);
  const keys = resolveTrace(incidents, search);
  const batchQ = useBatch(keys.batchId);
  const batch = batchQ.data ?? null;
  const [createOpen, setCreateOpen] = useState(false);
  const [editOpen, setEditOpen] = useState(false);

  // The chain's ends are known only once the incident list (and a named batch) has been read.
  const resolving = (!!search.incidentId && incidentsQ.isPending) || (!!keys.batchId && batchQ.isPending);

  const forms = (
    <>
      <IncidentFormModal open={createOpen} onClose={() => setCreateOpen(false)} />
      {keys.incident && (
        <IncidentFormModal open={editOpen} onClose={() => setEditOpen(false)} initialData={keys.incident} />
      )}
    </>
  );

  if (resolving) {
    return (
      <Screen title="Telusur Insiden" breadcrumb={["Compliance", "Telusur Insiden"]}>
        <div className="trace-loading" aria-busy="true">
          <Skeleton height={120} />
          <Skeleton height={320} />
        </div>
      </Screen>
    );
  }

  if (showsTrace(keys.incident, batch !== null)) {
    return (
      <>
        <TraceView
          incident={keys.incident}
          batch={batch}
          distributionId={keys.distributionId}
          schoolId={keys.schoolId}
          onCreate={() => setCreateOpen(true)}
          onEdit={() => setEditOpen(true)}
          onBack={() => void navigate({ search: {} })}
        />
        {forms}
      </>
    );
  }

  return (
    <>
      <Picker
        incidents={incidents}
        loading={incidentsQ.isPending}
        error={incidentsQ.error}
        onCreate={() => setCreateOpen(true)}
        onPick={(id) => void navigate({ search: { incidentId: id } })}
      />
      {forms}
    </>
  );
}

function Picker({
  incidents,
  loading,
  error,
  onCreate,
  onPick,
}: {
  incidents: Incident[];
  loading: boolean;
  error: unknown;
  onCreate: () => void;
  onPick: (id: string) => void;
}) {
  const actions = useMemo(
    () => (
      <Button variant="primary" leftIcon={<Plus size={14} aria-hidden="true" />} onClick={onCreate}>
        Lapor Insiden
      </Button>
    ),
    [onCreate],
  );
  const lines = pickerLines(incidents);
  return (
    <Screen
      title="Telusur Insiden"
      subtitle={pickerSubtitle(incidents)}
      breadcrumb={["Compliance", "Telusur Insiden"]}
      actions={actions}
    >
      <Card className="trace-picker">
        <CardHeading title="Pilih insiden untuk telusur" />
        <ListFrame
          loading={loading}
          error={error}
          errorTitle="Gagal memuat insiden"
          total={incidents.length}
          shown={lines.length}
          skeleton={<ListSkeleton rows={4} height={64} />}
          empty={{
            icon: <AlertTriangle size={22} />,
            title: "Belum ada insiden",
            description:
              "Insiden yang dilaporkan akan muncul di sini untuk telusur backward (bahan baku) + forward (sekolah terdampak).",
            action: (
              <Button variant="primary" leftIcon={<Plus size={14} aria-hidden="true" />} onClick={onCreate}>
                Lapor Insiden Pertama
              </Button>
            ),
          }}
          noMatch={{ title: "Tidak ada insiden" }}
        >
          <ul className="trace-picker__list">
            {lines.map(({ incident, summary, when }) => (
              <li key={incident.id}>
                <button
                  type="button"
                  className="trace-pick"
                  data-incident-id={incident.id}
                  onClick={() => onPick(incident.id)}
                >
                  <span className={`trace-pick__mark trace-mark--${markTone(incident.severity)}`} aria-hidden="true">
                    <AlertTriangle size={16} />
                  </span>
                  <span className="trace-pick__body">
                    <span className="trace-pick__head">
                      <span className="trace-pick__number mono">{incident.incidentNumber}</span>
                      <Pill tone={SEVERITY_TONE[incident.severity]}>{SEVERITY_LABEL[incident.severity]}</Pill>
                      <Pill tone={STATUS_TONE_INC[incident.status]}>{STATUS_LABEL_INC[incident.status]}</Pill>
                      {incident.reportSubmittedToBgn && <Pill tone="blue">Lapor BGN ✓</Pill>}
                    </span>
                    <span className="trace-pick__summary">{summary}</span>
                    <span className="trace-pick__when">{when}</span>
                  </span>
                </button>
              </li>
            ))}
          </ul>
        </ListFrame>
      </Card>
    </Screen>
  );
}
