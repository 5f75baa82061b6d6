import { RoutePlaceholder } from "./RoutePlaceholder";

export default function ReportsRoute() {
  return <RoutePlaceholder title="Laporan BGN" />;
}
