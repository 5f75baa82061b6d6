import { RoutePlaceholder } from "../RoutePlaceholder";

export default function BudgetRoute() {
  return <RoutePlaceholder title="Anggaran" />;
}
