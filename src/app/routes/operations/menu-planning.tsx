import { RoutePlaceholder } from "../RoutePlaceholder";

export default function MenuPlanningRoute() {
  return <RoutePlaceholder title="Perencanaan Menu" />;
}
