import { RoutePlaceholder } from "../RoutePlaceholder";

export default function ProductionRoute() {
  return <RoutePlaceholder title="Produksi" />;
}
