import { RoutePlaceholder } from "./RoutePlaceholder";

export default function AuditRoute() {
  return <RoutePlaceholder title="Audit Log" />;
}
