import { RoutePlaceholder } from "./RoutePlaceholder";

export default function InsightsRoute() {
  return <RoutePlaceholder title="Tren Operasional" />;
}
