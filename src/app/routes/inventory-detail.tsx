import { getRouteApi } from "@tanstack/react-router";
import { RoutePlaceholder } from "./RoutePlaceholder";

const route = getRouteApi("/inventory/$id");

export default function InventoryDetailRoute() {
  const { id } = route.useParams();
  return (
    <RoutePlaceholder title="Detail Lot Stok">
      <p className="route-placeholder__meta">ID: {id}</p>
    </RoutePlaceholder>
  );
}
