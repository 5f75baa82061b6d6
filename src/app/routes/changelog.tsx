import { RoutePlaceholder } from "./RoutePlaceholder";

export default function ChangelogRoute() {
  return <RoutePlaceholder title="Catatan Rilis" />;
}
