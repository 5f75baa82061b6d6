import { getRouteApi } from "@tanstack/react-router";
import { RoutePlaceholder } from "../RoutePlaceholder";

const route = getRouteApi("/operations/production/$id");

export default function ProductionDetailRoute() {
  const { id } = route.useParams();
  return (
    <RoutePlaceholder title="Detail Batch Produksi">
      <p className="route-placeholder__meta">ID: {id}</p>
    </RoutePlaceholder>
  );
}
