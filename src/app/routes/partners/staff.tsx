import { RoutePlaceholder } from "../RoutePlaceholder";

export default function StaffRoute() {
  return <RoutePlaceholder title="Tim & Shift" />;
}
