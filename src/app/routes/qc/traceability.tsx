import { getRouteApi } from "@tanstack/react-router";
import { RoutePlaceholder } from "../RoutePlaceholder";

const route = getRouteApi("/qc/traceability");

export default function TraceabilityRoute() {
  const { incidentId, batchId } = route.useSearch();
  return (
    <RoutePlaceholder title="Telusur Insiden">
      <p className="route-placeholder__meta" data-incident-id={incidentId ?? ""} data-batch-id={batchId ?? ""}>
        {incidentId === undefined ? "Tanpa insiden terpilih" : `Insiden: ${incidentId}`}
        {batchId === undefined ? "" : ` · Batch: ${batchId}`}
      </p>
    </RoutePlaceholder>
  );
}
