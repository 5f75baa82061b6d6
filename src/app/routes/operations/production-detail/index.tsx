import { getRouteApi } from "@tanstack/react-router";
import { ProductionDetailPage } from "./ProductionDetailPage";

const route = getRouteApi("/operations/production/$id");

export default function ProductionDetailRoute() {
  const { id } = route.useParams();
  return <ProductionDetailPage key={id} id={id} />;
}
