import { RoutePlaceholder } from "./RoutePlaceholder";

export default function DashboardRoute() {
  return <RoutePlaceholder title="Dasbor" />;
}
