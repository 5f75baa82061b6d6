import { RoutePlaceholder } from "../RoutePlaceholder";

export default function DistributionRoute() {
  return <RoutePlaceholder title="Distribusi" />;
}
