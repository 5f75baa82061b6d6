import { RoutePlaceholder } from "./RoutePlaceholder";

export default function FinanceRoute() {
  return <RoutePlaceholder title="Keuangan" />;
}
