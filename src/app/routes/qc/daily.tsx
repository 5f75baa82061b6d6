import { RoutePlaceholder } from "../RoutePlaceholder";

export default function DailyRoute() {
  return <RoutePlaceholder title="QC & Higiene" />;
}
